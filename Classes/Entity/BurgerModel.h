// One burger recipe: its ingredients, its layers and its price.
// Read from config/BurgerModel.json; members are named after the table keys.
#pragma once

#include <string>
#include <vector>

class RecordReader;

class BurgerModel {
  public:
    BurgerModel() = default;
    explicit BurgerModel(const RecordReader& reader);
    virtual ~BurgerModel() = default;

    int ID = 0;
    std::string Name;
    std::string Key;
    int IsLock = 0;
    int ClearCost = 0;
    int ClearDay = 0;
    std::vector<int> Burdening;  // "id|count" pairs expanded
    std::vector<int> Accessory;  // "id|count" pairs expanded
    // The dearest burger: coins of one order stay far from any overflow.
    static constexpr int OUTPUT_MAX = 1000;
    int Output = 0;
};
