// The message texts of the dialogs.
#pragma once

#include <memory>
#include <vector>

#include "Entity/Message.h"
#include "engine/Ref.h"

// Owns the message records behind one shared instance; callers borrow plain pointers and must not
// delete them.
class MessageList : public engine::Ref {
  public:
    static MessageList* getInstance();
    Message* getMessageByID(int id) const;
    std::vector<Message*> getMessages() const;

  private:
    MessageList();
    std::vector<std::unique_ptr<Message>> messages_;
};
