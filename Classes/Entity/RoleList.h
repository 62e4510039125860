// The customer characters, keyed by role identifier.
#pragma once

#include <map>
#include <memory>

#include "Entity/Role.h"
#include "engine/Ref.h"

// Owns the characters in a map, so size counts distinct IDs, and lends them out as plain pointers.
class RoleList : public engine::Ref {
  public:
    static RoleList* getInstance();
    Role* getRoleByID(int id) const;
    size_t size() const { return roles_.size(); }

  private:
    RoleList();
    std::map<int, std::unique_ptr<Role>> roles_;
};
