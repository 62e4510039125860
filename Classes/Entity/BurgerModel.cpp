// Reading of one config/BurgerModel.json record.
#include "Entity/BurgerModel.h"

#include "Entity/RecordReader.h"

// Fills one recipe from its record: both ingredient lists are read as pair lists, and the price is
// asked for within 0 to OUTPUT_MAX (1000).
BurgerModel::BurgerModel(const RecordReader& reader) {
    ID = reader.getInt("ID");
    Name = reader.getText("Name");
    Key = reader.getText("Key");
    IsLock = reader.getInt("IsLock");
    ClearCost = reader.getInt("ClearCost");
    ClearDay = reader.getInt("ClearDay");
    Burdening = reader.getPairList("Burdening");
    Accessory = reader.getPairList("Accessory");
    Output = reader.getInt("Output", 0, OUTPUT_MAX);
}
