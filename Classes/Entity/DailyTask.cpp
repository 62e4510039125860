// Reading of one config/DailyTask.json record.
#include "Entity/DailyTask.h"

#include "Entity/RecordReader.h"

// Builds one day's plan from its record: the control flags are read as bools, the customer count
// is asked for within 1 to CUSTOM_COUNT_MAX (10), and the tasks and random choices as lists of
// integers.
DailyTask::DailyTask(const RecordReader& reader) {
    ID = reader.getInt("ID");
    Name = reader.getText("Name");
    IsControl = reader.getBool("IsControl");
    IsCustomControl = reader.getBool("IsCustomControl");
    IsSnackControl = reader.getBool("IsSnackControl");
    CustomCount = reader.getInt("CustomCount", 1, CUSTOM_COUNT_MAX);
    PrepareTask = reader.getIntList("PrepareTask");
    CustomerTask = reader.getIntList("CustomerTask");
    CustomerTask_Ios = reader.getIntList("CustomerTask_Ios");
    RandBurgerModel = reader.getIntList("RandBurgerModel");
    RandSnacks = reader.getIntList("RandSnacks");
}
