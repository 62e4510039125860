// Reading of one config/Gather.json record.
#include "Entity/Resource.h"

#include "Entity/RecordReader.h"

// Fills one record by key; of its texts, only File takes null as a regular empty value.
Resource::Resource(const RecordReader& reader) {
    ID = reader.getInt("ID");
    Name = reader.getText("Name");
    Dir = reader.getText("Dir");
    File = reader.getOptionalText("File");
    Scene = reader.getInt("Scene");
}
