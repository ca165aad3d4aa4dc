#pragma once
// A message of the ad manager's hub naming a reward kind. Rewards are handed to the requesting
// screen directly (ADManager::SetRewardType); nothing publishes this message today.
#include "ads/ad_manager.h"
#include "messaging/messenger.h"

class ADRewardMessage : public MessageBase {
 public:
  ADRewardMessage(const void* sender, ADRewardType type) : MessageBase(sender), type_(type) {}
  ADRewardType MessageType() const { return type_; }

 private:
  ADRewardType type_;
};
