// The numbered actions of every customer character.
#pragma once

#include <memory>
#include <vector>

#include "Entity/RoleAction.h"
#include "engine/Ref.h"

class RoleActionList : public engine::Ref {
  public:
    static RoleActionList* getInstance();
    // The first record of that role (ID) and action number (ActionID), or null.
    RoleAction* getRoleActionByID(int roleId, int actionId) const;
    std::vector<RoleAction*> getRoleActions() const;

  private:
    RoleActionList();
    std::vector<std::unique_ptr<RoleAction>> actions_;
};
