// Reading of one config/Images.json record.
#include "Entity/Images.h"

#include "Entity/RecordReader.h"

Images::Images(const RecordReader& reader) {
    ID = reader.getInt("ID");
    Path = reader.getText("Path");
}
