// One message text shown by the dialogs.
// Read from config/Message.json; members are named after the table keys.
#pragma once

#include <string>

class RecordReader;

class Message {
  public:
    Message() = default;
    explicit Message(const RecordReader& reader);
    virtual ~Message() = default;

    int ID = 0;
    std::string Name;
};
