// The fixture tables of the data tests: search path, a temporary save store, and the
// log lines written while every record list was first built.
#pragma once

#include <string>
#include <vector>

namespace fixture {

// Lines logged while the record lists were built from tests/fixtures/config.
const std::vector<std::string>& buildLog();
// True when exactly one build line contains every fragment.
bool buildLogHasOneLine(const std::vector<std::string>& fragments);
// A fresh directory for this test run.
std::string tempDirectory();

}  // namespace fixture
