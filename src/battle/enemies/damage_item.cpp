/*
 * Writes a damage value onto a row of digit images and times the number's stay on screen. Init
 * only switches images on, so a reused number needs Reset first; Update ends its life through the
 * pool or by destruction.
 */
#include "battle/enemies/damage_item.h"

#include <charconv>

#include "battle/enemies/damage_numbers.h"
#include "platform/engine.h"
#include "platform/ui/graphic.h"

SB_DEFINE_COMPONENT(DamageItem)

void DamageItem::Init(int damage) {
  char digits[16];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, damage);
  (void)ec;  // an int always fits
  shown_ = 0;
  const size_t n = static_cast<size_t>(end - digits);
  for (size_t i = 0; i < n && i < list.size(); ++i) {
    const char c = digits[i];
    // Skipping the sign still uses up its place: -25 leaves image 0 alone and puts 2 and 5 in
    // images 1 and 2.
    if (c < '0' || c > '9') continue;
    sb::Image* img = list[i].get();
    if (!img) continue;
    // Written in place: a pooled number keeps its path's storage from one use to the next.
    std::string& path = img->sprite.path;
    path.assign("DamageNum/");
    path.append(res);
    path.push_back('/');
    path.push_back(c);
    img->gameObject().setActive(true);
    ++shown_;
  }
}

void DamageItem::Reset() {
  time = 0;
  shown_ = 0;
  for (auto& r : list)
    if (sb::Image* img = r.get()) img->gameObject().setActive(false);
}

void DamageItem::Update() {
  time += engine().time().deltaTime;
  if (time <= 0.5f) return;
  if (DamageNumbers* pool = pool_.get()) pool->Release(*this);
  else engine().destroy(&gameObject());
}
