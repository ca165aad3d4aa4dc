/*
 * Lends out damage numbers per template path and animates them. Show takes a number from the free
 * list, the live list or a new copy, fills it with Reset and Init, places it under the ceiling,
 * starts its motion and records it as live. When its time is up the number calls Release, which
 * hides it and moves it to the free list for the next Show.
 */
#include "battle/enemies/damage_numbers.h"

#include <algorithm>
#include <cmath>

#include "battle/enemies/damage_item.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

SB_DEFINE_COMPONENT(DamageFloat)
SB_DEFINE_COMPONENT(DamageNumbers)

namespace {
constexpr float kDigitPitch = 36;   // canvas units between two digit images
constexpr float kHalfHeight = 28;   // half the height of a digit
}  // namespace

// ---- DamageFloat ----------------------------------------------------------------------------

void DamageFloat::Restart(sb::Vec2 from) {
  from_ = from;
  t_ = 0;
  // The template's scale is read once, while still untouched (-1 means not read yet). Later the
  // pop has changed localScale, and reading it again would compound the pop from use to use.
  if (baseScale_ < 0) baseScale_ = transform().localScale.x;
  if (auto* rt = gameObject().getComponent<sb::RectTransform>()) rt->anchoredPosition = from;
  const float s = baseScale_ * popScale;
  transform().localScale = {s, s, transform().localScale.z};
}

void DamageFloat::Update() {
  if (baseScale_ < 0) Restart(gameObject().getComponent<sb::RectTransform>() ? gameObject().getComponent<sb::RectTransform>()->anchoredPosition : sb::Vec2{});
  t_ += engine().time().deltaTime;
  const float u = duration > 0 ? std::min(1.0f, t_ / duration) : 1.0f;
  // With rise 80, half the duration gives u = 0.5 and ease = 0.75, so the number is already 60
  // units up.
  const float ease = 1 - (1 - u) * (1 - u);  // fast first, then slowing
  if (auto* rt = gameObject().getComponent<sb::RectTransform>()) rt->anchoredPosition = {from_.x, from_.y + rise * ease};
  const float pop = std::min(1.0f, t_ / 0.1f);
  // A popScale of 1.5 gives a factor of 1.25 at 0.05 s and 1 from 0.1 s on.
  const float s = baseScale_ * (popScale + (1 - popScale) * pop);
  transform().localScale = {s, s, transform().localScale.z};
}

// ---- DamageNumbers --------------------------------------------------------------------------

DamageNumbers& DamageNumbers::on(sb::GameObject& hud) {
  if (auto* p = hud.getComponent<DamageNumbers>()) return *p;
  return *hud.addComponent<DamageNumbers>();
}

DamageNumbers::Kind& DamageNumbers::kind(const std::string& path) {
  for (Kind& k : kinds_)
    if (k.path == path) return k;
  // This may move the whole vector, so a Kind& from an earlier call is good only until a new path
  // is added.
  kinds_.push_back(Kind{path, {}, {}});
  return kinds_.back();
}

DamageItem* DamageNumbers::take(Kind& k) {
  // Numbers destroyed behind the pool's back (a scene clean-up) drop out of both lists.
  auto gone = [](const sb::Ref<DamageItem>& r) { return !r; };
  k.free.erase(std::remove_if(k.free.begin(), k.free.end(), gone), k.free.end());
  if (!k.free.empty()) {
    DamageItem* d = k.free.back().get();
    k.free.pop_back();
    return d;
  }
  // The floor of 1 keeps live non-empty where front() is read, even with maxLive at 0 or below.
  // Destroyed entries count until the limit is hit; only then are they purged and the limit tested
  // again.
  if (static_cast<int>(k.live.size()) >= std::max(1, maxLive)) {
    k.live.erase(std::remove_if(k.live.begin(), k.live.end(), gone), k.live.end());
    if (static_cast<int>(k.live.size()) >= std::max(1, maxLive)) {
      DamageItem* d = k.live.front().get();  // the oldest on screen
      k.live.erase(k.live.begin());
      return d;
    }
  }
  sb::GameObject* o = engine().instantiateLocal(k.path, &parentOfNumbers());
  DamageItem* d = o->getComponent<DamageItem>();
  if (!d) {
    sb::log("damage number " + k.path + " has no DamageItem");
    engine().destroy(o);
    return nullptr;
  }
  // Without this link the number would destroy itself when its time is up instead of returning
  // here.
  d->pool_ = this;
  return d;
}

sb::GameObject& DamageNumbers::parentOfNumbers() {
  sb::GameObject* l = layer.get();
  return l ? *l : gameObject();
}

float DamageNumbers::ceilingY() const {
  sb::GameObject* label = avoid.get();
  // No visible label means no ceiling: the value is so large that the min in Show keeps the hit's
  // own height.
  if (!label || !label->activeInHierarchy()) return 1e9f;
  sb::Vec2 lo, hi;
  sb::layoutOf(*label).canvasRect(lo, hi);
  const sb::UINode self = sb::layoutOf(gameObject());
  return self.toLocal(lo).y - 8;
}

DamageItem* DamageNumbers::Show(const std::string& templatePath, sb::Vec2 hudPoint, int damage) {
  Kind& k = kind(templatePath);
  DamageItem* d = take(k);
  if (!d) return nullptr;
  d->Reset();
  d->Init(damage);
  const float a = static_cast<float>(engine().random().range(-40, 40));
  const float b = static_cast<float>(engine().random().range(-40, 40));
  sb::Vec2 at = hudPoint + sb::Vec2{a, b};
  // Centred on the hit: the digits run to the right of the number's anchor.
  at.x -= kDigitPitch * static_cast<float>(std::max(1, d->shownDigits())) * 0.5f;
  DamageFloat* motion = d->gameObject().getComponent<DamageFloat>();
  const float rise = motion ? motion->rise : 0;
  // Its top at the highest it gets (risen, and scaled up by the pop) stays under the label.
  const float grow = std::fabs(d->transform().localScale.y) * std::max(1.0f, motion ? motion->popScale : 1.0f);
  // With the ceiling at 300, rise 80 and grow 1, the start is held to at most 300 - 80 - 28 = 192.
  at.y = std::min(at.y, ceilingY() - rise - kHalfHeight * grow);
  if (auto* rt = d->gameObject().getComponent<sb::RectTransform>()) rt->anchoredPosition = at;
  if (motion) motion->Restart(at);
  d->gameObject().setAsLastSibling();
  d->gameObject().setActive(true);
  // take hands out a number that is in neither list, so it is entered here; adding at the end
  // keeps the oldest in front.
  k.live.push_back(sb::Ref<DamageItem>(d));
  return d;
}

void DamageNumbers::Release(DamageItem& item) {
  item.gameObject().setActive(false);
  for (Kind& k : kinds_) {
    for (size_t i = 0; i < k.live.size(); ++i)
      if (k.live[i].get() == &item) {
        k.live.erase(k.live.begin() + static_cast<std::ptrdiff_t>(i));
        k.free.push_back(sb::Ref<DamageItem>(&item));
        return;
      }
  }
}

size_t DamageNumbers::liveCount() const {
  size_t n = 0;
  for (const Kind& k : kinds_) n += k.live.size();
  return n;
}

size_t DamageNumbers::pooledCount() const {
  size_t n = 0;
  for (const Kind& k : kinds_) n += k.free.size();
  return n;
}
