// Reading of one config/Avatar.json record.
#include "Entity/Avatar.h"

#include "Entity/RecordReader.h"

// Fills each member from the record key of the same name, one for one; the lock flag is kept as an
// integer here, not as a bool.
Avatar::Avatar(const RecordReader& reader) {
    AvatarID = reader.getInt("AvatarID");
    ClassID = reader.getInt("ClassID");
    Index = reader.getInt("Index");
    Name = reader.getText("Name");
    UIIcon = reader.getText("UIIcon");
    AniIcon = reader.getText("AniIcon");
    IsLock = reader.getInt("IsLock");
    ItemKey = reader.getText("ItemKey");
    Price = reader.getInt("Price");
    Price_IOS = reader.getInt("Price_IOS");
}
