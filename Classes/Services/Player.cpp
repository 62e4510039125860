// The in-memory job state.
#include "Services/Player.h"

// Keeps one job's choices and match result in a single process-long object; reset() clears the
// job, and resetDay() runs it before dropping the match flags.
Player* Player::getInstance() {
    static Player* player = new Player();
    return player;
}

Player::Player() {
    reset();
}

void Player::reset() {
    burgerModel_ = 1;
    snack_ = 0;
    packBox_ = 1;
    itemIds_.clear();
    currentCustomer_ = nullptr;
    matchRank_ = 3;
    matchReward_ = 0;
    matchCoins_ = 0;
    jobFinished_ = false;
}

void Player::resetDay() {
    reset();
    freeMatch_ = false;
    backFromMatch_ = false;
}
