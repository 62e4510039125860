// Building of the customer character list.
#include "Entity/RoleList.h"

#include "Entity/ConfigDataCenter.h"
#include "Entity/RecordTable.h"

// Loads the characters once into a map by ID; a later record with a repeated ID is discarded, and
// unknown IDs give null.
RoleList* RoleList::getInstance() {
    static RoleList* list = new RoleList();
    return list;
}

RoleList::RoleList() {
    RecordTable::readKeyed(ConfigDataCenter::PATH_ROLE, ConfigDataCenter::instance()->roles(),
                           roles_);
}

Role* RoleList::getRoleByID(int id) const {
    return RecordTable::findKeyed(roles_, id);
}
