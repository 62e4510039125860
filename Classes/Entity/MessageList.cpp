// Building and lookup of the message list.
#include "Entity/MessageList.h"

#include "Entity/ConfigDataCenter.h"
#include "Entity/RecordTable.h"

// Fills one list from the message table on first use, then answers lookups with pointers to
// records that the list keeps owning.
MessageList* MessageList::getInstance() {
    static MessageList* list = new MessageList();
    return list;
}

MessageList::MessageList() {
    RecordTable::readAll(ConfigDataCenter::PATH_MESSAGE, ConfigDataCenter::instance()->message(),
                         messages_);
}

// Linear scan: of records sharing an ID the first in table order wins; null when none matches.
Message* MessageList::getMessageByID(int id) const {
    return RecordTable::findById(messages_, id);
}

std::vector<Message*> MessageList::getMessages() const {
    return RecordTable::pointers(messages_);
}
