#pragma once

// A display transaction with implicit actions turned off for the length of a scope, so that frame, path and
// colour changes made inside it show at once; scopes nest like the transactions they open.

#include "Platform/UI/Layer.h"

namespace nuvaro {

class ActionlessTransaction {
  public:
    ActionlessTransaction() {
        ca::Transaction::begin();
        ca::Transaction::setDisableActions(true);
    }
    ~ActionlessTransaction() { ca::Transaction::commit(); }
    ActionlessTransaction(const ActionlessTransaction &) = delete;
    ActionlessTransaction &operator=(const ActionlessTransaction &) = delete;
};

}  // namespace nuvaro
