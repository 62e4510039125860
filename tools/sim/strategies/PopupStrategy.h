// The common play of a pop-up: tap the first of its answer buttons that is up (in the
// order a player who wants to get on would choose), else wait for it to settle. Its way
// out is the first of its leave buttons (the answer buttons unless it names others).
#pragma once

#include <string>
#include <vector>

#include "strategies/Strategy.h"

class PopupStrategy : public Strategy {
  public:
    PopupStrategy(int id, std::string name, std::vector<std::string> buttons,
                  std::vector<std::string> leaveButtons = {},
                  std::vector<std::string> dismissButtons = {})
        : id_(id),
          name_(std::move(name)),
          buttons_(std::move(buttons)),
          leaveButtons_(leaveButtons.empty() ? buttons_ : std::move(leaveButtons)),
          dismissButtons_(dismissButtons.empty() ? leaveButtons_ : std::move(dismissButtons)) {}
    int screenId() const override { return id_; }
    std::string name() const override { return name_; }
    bool act(StrategyContext& context, engine::Node* screen) override;
    WayOut wayOut() const override { return WayOut::BUTTON; }
    bool leave(StrategyContext& context, engine::Node* screen) override;
    bool dismiss(StrategyContext& context, engine::Node* screen) override;

  private:
    // Taps the first of the buttons that is up, else waits a moment.
    static bool tapFirst(StrategyContext& context, engine::Node* screen,
                         const std::vector<std::string>& buttons);

    int id_;
    std::string name_;
    std::vector<std::string> buttons_;
    std::vector<std::string> leaveButtons_;
    std::vector<std::string> dismissButtons_;
};
