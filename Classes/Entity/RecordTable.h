// Helpers shared by the record lists: fill a list from a table, find the first record
// matching a test, copy out the record pointers.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "Entity/RecordReader.h"

namespace RecordTable {

// Appends one record per table object, in table order.
template <typename T>
void readAll(const char* table, const rapidjson::Value* root,
             std::vector<std::unique_ptr<T>>& records) {
    RecordReader::forEachRecord(table, root, [&records](const RecordReader& reader) {
        records.push_back(std::make_unique<T>(reader));
    });
}

// Keys the records by their ID; the first record with a given ID stays.
template <typename T>
void readKeyed(const char* table, const rapidjson::Value* root,
               std::map<int, std::unique_ptr<T>>& records) {
    RecordReader::forEachRecord(table, root, [&records](const RecordReader& reader) {
        auto record = std::make_unique<T>(reader);
        int id = record->ID;
        records.emplace(id, std::move(record));
    });
}

template <typename T, typename Test>
T* findFirst(const std::vector<std::unique_ptr<T>>& records, Test test) {
    for (const auto& record : records) {
        if (test(*record)) {
            return record.get();
        }
    }
    return nullptr;
}

template <typename T, typename Test>
std::vector<T*> filter(const std::vector<std::unique_ptr<T>>& records, Test test) {
    std::vector<T*> result;
    for (const auto& record : records) {
        if (test(*record)) {
            result.push_back(record.get());
        }
    }
    return result;
}

template <typename T>
std::vector<T*> pointers(const std::vector<std::unique_ptr<T>>& records) {
    return filter(records, [](const T&) { return true; });
}

template <typename T>
std::vector<T*> pointers(const std::map<int, std::unique_ptr<T>>& records) {
    std::vector<T*> result;
    for (const auto& entry : records) {
        result.push_back(entry.second.get());
    }
    return result;
}

template <typename T>
T* findKeyed(const std::map<int, std::unique_ptr<T>>& records, int id) {
    auto found = records.find(id);
    return found == records.end() ? nullptr : found->second.get();
}

template <typename T>
T* findById(const std::vector<std::unique_ptr<T>>& records, int id) {
    return findFirst(records, [id](const T& record) { return record.ID == id; });
}

}  // namespace RecordTable
