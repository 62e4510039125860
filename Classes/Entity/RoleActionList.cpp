// Building and lookup of the role action list.
#include "Entity/RoleActionList.h"

#include "Entity/ConfigDataCenter.h"
#include "Entity/RecordTable.h"

// Loads the action table once, on first use, and finds records by role and action number together.
// Returned pointers refer to records the list owns.
RoleActionList* RoleActionList::getInstance() {
    static RoleActionList* list = new RoleActionList();
    return list;
}

RoleActionList::RoleActionList() {
    RecordTable::readAll(ConfigDataCenter::PATH_ROLEACTION,
                         ConfigDataCenter::instance()->roleAction(), actions_);
}

RoleAction* RoleActionList::getRoleActionByID(int roleId, int actionId) const {
    return RecordTable::findFirst(actions_, [roleId, actionId](const RoleAction& action) {
        // Both numbers must match, because ID alone names the role and not a single record.
        return action.ID == roleId && action.ActionID == actionId;
    });
}

std::vector<RoleAction*> RoleActionList::getRoleActions() const {
    return RecordTable::pointers(actions_);
}
