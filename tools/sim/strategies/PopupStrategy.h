// The common play of a pop-up: tap the first of its answer buttons that is up (in the
// order a player who wants to get on would choose), else wait for it to settle.
#pragma once

#include <string>
#include <vector>

#include "strategies/Strategy.h"

class PopupStrategy : public Strategy {
  public:
    PopupStrategy(int id, std::string name, std::vector<std::string> buttons)
        : id_(id), name_(std::move(name)), buttons_(std::move(buttons)) {}
    int screenId() const override { return id_; }
    std::string name() const override { return name_; }
    bool act(StrategyContext& context, engine::Node* screen) override;

  private:
    int id_;
    std::string name_;
    std::vector<std::string> buttons_;
};
