// The plan of one day: its customers, tasks and the burgers and snacks asked for.
// Read from config/DailyTask.json; members are named after the table keys.
#pragma once

#include <string>
#include <vector>

class RecordReader;

class DailyTask {
  public:
    DailyTask() = default;
    explicit DailyTask(const RecordReader& reader);
    virtual ~DailyTask() = default;

    int ID = 0;
    std::string Name;
    bool IsControl = false;        // table integer > 0
    bool IsCustomControl = false;  // table integer > 0
    bool IsSnackControl = false;   // table integer > 0
    // A day has at least one customer and no more than the hall can serve.
    static constexpr int CUSTOM_COUNT_MAX = 10;
    int CustomCount = 0;
    std::vector<int> PrepareTask;
    std::vector<int> CustomerTask;
    std::vector<int> CustomerTask_Ios;
    std::vector<int> RandBurgerModel;
    std::vector<int> RandSnacks;
};
