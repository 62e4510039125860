// Reading of one config/Path.json record.
#include "Entity/Path.h"

#include "Entity/RecordReader.h"

// Copies one path point from its record; Position stays untouched until PathList places it.
Path::Path(const RecordReader& reader) {
    PathID = reader.getInt("PathID");
    Index = reader.getInt("Index");
    Action = reader.getInt("Action");
    Dot = reader.getText("Dot");
    Zorder = reader.getInt("Zorder");
    ScaleX = reader.getInt("ScaleX");
    // The float divisor keeps the fraction: 15 gives 1.5.
    Delay = reader.getInt("Delay") / 10.0f;
    IsBack = reader.getInt("IsBack");
}
