// Reading of one config/Message.json record.
#include "Entity/Message.h"

#include "Entity/RecordReader.h"

Message::Message(const RecordReader& reader) {
    ID = reader.getInt("ID");
    Name = reader.getText("Name");
}
