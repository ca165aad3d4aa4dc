#include "sim/battle_bot.h"

#include <algorithm>
#include <cmath>

#include "battle/enemies/blood.h"
#include "battle/hud/event_ui.h"
#include "battle/ship/player.h"
#include "battle/shots/laser_buttle.h"
#include "battle/waves/movement.h"
#include "platform/engine.h"
#include "platform/physics/physics.h"

namespace sim {

namespace {
constexpr float kHalfWidth = 2.1f;    // the ship's x range
constexpr float kColumnStep = 0.1f;
constexpr float kHitHalf = 0.36f;     // the ship's hit circle and a shot's, with a little to spare
constexpr float kShipRadius = 0.22f;  // the ship's hit circle
constexpr float kLaneMargin = 0.19f;  // beyond the hit distance a threat still costs, less and less
constexpr float kPassTime = 0.2f;
constexpr float kEdge = 1.5f;         // columns farther out than this cost a little     // a crossing this soon is in the way of a move past it
float columnX(int i) { return -kHalfWidth + static_cast<float>(i) * kColumnStep; }
constexpr float kBotFrame = 1.0f / 60;  // the bot acts once a frame
constexpr float kPi = 3.14159265f;
}  // namespace

BattleBot::BattleBot(CardPolicy policy, uint64_t seed, SkillProfile skill)
    : policy_(policy), skill_(std::move(skill)), rng_(seed ^ 0xB07B07B07ull), errors_(seed ^ 0xE7E5E7E5ull) {
  if (skill_.perceives()) {
    // Enough pictures to reach back a reaction time, and one to spare.
    const int frames = static_cast<int>(std::ceil(skill_.reactionSeconds / kBotFrame)) + 2;
    history_.resize(static_cast<size_t>(frames));
  }
}

float BattleBot::gauss() {
  // Box-Muller on the bot's own generator.
  const float u = std::max(errors_.value(), 1e-7f), w = errors_.value();
  return std::sqrt(-2.0f * std::log(u)) * std::cos(2 * kPi * w);
}

bool BattleBot::act(sb::Engine& engine) {
  Player* ship = ship_.get();
  if (!ship) {
    ship = engine.findObjectOfType<Player>();
    if (!ship) return false;
    ship_ = ship;
  }
  EventUI* panel = panel_.get();
  if (!panel) {
    panel = engine.findObjectOfType<EventUI>(true);
    panel_ = panel;
  }
  if (panel && panel->acceptsChoice()) {
    chooseCard(engine, *panel, *ship);
    return true;
  }
  if (engine.time().timeScale == 0) return true;  // paused: the finger rests
  steer(engine, *ship);
  return true;
}

void BattleBot::chooseCard(sb::Engine&, EventUI& panel, Player& ship) {
  if (panel.data.empty()) {
    panel.OnGold();
    return;
  }
  // Like a player, the bot chooses among the cards on the panel (up to four drawn from the
  // candidates), not among every candidate behind them.
  shown_.clear();
  for (const sb::Ref<EventItem>& slot : panel.itemlist)
    if (const EventItem* item = slot.get(); item && item->gameObject().activeSelf()) shown_.push_back(item->id);
  if (shown_.empty()) {  // candidates without a card row: nothing to choose but the gold
    panel.OnGold();
    return;
  }
  const int card = sim::chooseCard(policy_, shown_, ship, rng_);
  cards_.push_back(card);
  ++cardsTaken_;
  panel.Select(card, card <= 11 ? 1 : 2);
}

sb::Vec3 BattleBot::velocityOf(const sb::GameObject& o, double now) {
  const sb::SlotId id = o.id();
  if (id.index >= seen_.size()) seen_.resize(id.index + 1);
  Seen& s = seen_[id.index];
  const sb::Vec3 q = o.transform().position();
  if (s.generation == id.generation && q.x == s.x && q.y == s.y) return {s.vx, s.vy, 0};  // no step this frame
  if (s.generation == id.generation && s.at >= 0 && now > s.at) {
    const float dt = static_cast<float>(now - s.at);
    s.vx = (q.x - s.x) / dt;
    s.vy = (q.y - s.y) / dt;
    if (dt > 0.2f || std::fabs(s.vx) > 20 || std::fabs(s.vy) > 20) s.vx = s.vy = 0;  // stale, or it jumped (a wrap)
  } else if (s.generation != id.generation) {
    s.vx = s.vy = 0;  // new here: still for one frame
    // How this object's motion will be misread, for as long as it is on the screen.
    s.speed = 1, s.cos = 1, s.sin = 0;
    if (skill_.speedError > 0) s.speed = std::max(0.0f, 1 + skill_.speedError * gauss());
    if (skill_.directionDegrees > 0) {
      const float a = skill_.directionDegrees * gauss() * kPi / 180;
      s.cos = std::cos(a);
      s.sin = std::sin(a);
    }
  }
  s.generation = id.generation;
  s.x = q.x;
  s.y = q.y;
  s.at = now;
  return {s.vx, s.vy, 0};
}

sb::Vec3 BattleBot::misread(const sb::GameObject& o, sb::Vec3 v) const {
  const Seen& s = seen_[o.id().index];  // velocityOf has seen it this frame
  if (s.speed == 1 && s.cos == 1 && s.sin == 0) return v;
  return {(v.x * s.cos - v.y * s.sin) * s.speed, (v.x * s.sin + v.y * s.cos) * s.speed, 0};
}

void BattleBot::look(sb::Engine& engine, double now, Picture& into) {
  into.at = now;
  into.shots.clear();
  into.bodies.clear();
  into.beams.clear();
  into.heals.clear();
  shots_.clear();
  bodies_.clear();
  engine.findAllWithTag("buttle", shots_);
  engine.findAllWithTag("enemy", bodies_);
  for (sb::GameObject* s : shots_) {
    const sb::Vec3 v = velocityOf(*s, now);
    into.shots.push_back({s->transform().position(), misread(*s, v), kHitHalf});
  }
  for (sb::GameObject* e : bodies_) {
    const sb::Vec3 v = velocityOf(*e, now);
    into.bodies.push_back({e->transform().position(), misread(*e, v), bodyHit(*e)});
  }
  // Lit enemy lasers, sampled along their length (the collider's long side, turned and scaled).
  lasers_.clear();
  engine.findObjectsOfType(lasers_);
  for (Laser_buttle* l : lasers_) {
    if (l->player) continue;
    const sb::Transform& t = l->transform();
    const sb::BoxCollider2D* box = l->gameObject().getComponent<sb::BoxCollider2D>();
    const sb::Vec3 scale = t.lossyScale();
    const float length = box ? std::max(box->size.x * std::fabs(scale.x), box->size.y * std::fabs(scale.y)) : 1.0f;
    const bool alongY = !box || box->size.y * std::fabs(scale.y) >= box->size.x * std::fabs(scale.x);
    for (float u = -0.5f; u <= 0.5f + 1e-4f; u += 0.25f / std::max(length, 0.25f)) {
      const float d = u * (alongY ? (box ? box->size.y : 1.0f) : box->size.x);
      into.beams.push_back(t.transformPoint(alongY ? sb::Vec3{0, d, 0} : sb::Vec3{d, 0, 0}));
    }
  }
  heals_.clear();
  engine.findObjectsOfType(heals_);
  for (Blood* b : heals_) into.heals.push_back(b->transform().position());
}

const BattleBot::Picture& BattleBot::recall(double now) {
  // Keep this frame's picture, then take the newest one at least a reaction time old (the
  // oldest kept while the battle is younger than that) and carry each object on by the motion
  // read then: what came since, or turned since, is not in it.
  history_[historyHead_] = now_;
  historyHead_ = (historyHead_ + 1) % history_.size();
  const Picture* old = nullptr;
  const Picture* oldest = nullptr;
  for (const Picture& pic : history_) {
    if (pic.at < 0) continue;
    if (!oldest || pic.at < oldest->at) oldest = &pic;
    if (pic.at <= now - skill_.reactionSeconds + 1e-6 && (!old || pic.at > old->at)) old = &pic;
  }
  if (!old) old = oldest;
  const float dt = static_cast<float>(now - old->at);
  recalled_.at = now;
  recalled_.shots.clear();
  recalled_.bodies.clear();
  for (const Percept& x : old->shots) recalled_.shots.push_back({x.q + x.v * dt, x.v, x.hit});
  for (const Percept& x : old->bodies) recalled_.bodies.push_back({x.q + x.v * dt, x.v, x.hit});
  recalled_.beams = old->beams;
  recalled_.heals = old->heals;
  return recalled_;
}

float BattleBot::bodyHit(const sb::GameObject& enemy) {
  // An enemy body hits when its circle touches the ship's (elites and bosses are wider).
  if (const sb::CircleCollider2D* c = enemy.getComponent<sb::CircleCollider2D>()) {
    const sb::Vec3 s = enemy.transform().lossyScale();
    return kShipRadius + c->radius * std::max(std::fabs(s.x), std::fabs(s.y)) + 0.08f;
  }
  return kShipRadius + 0.38f;
}

void BattleBot::addCrossing(sb::Vec3 q, sb::Vec3 v, sb::Vec3 p, float weight, float reach, float hit) {
  const float dy = q.y - p.y;
  if (dy < -0.6f) return;  // gone past
  if (v.y < -0.3f) {
    // Falling towards the ship's row: where and when it gets there. One falling past the row is
    // gone once it is below the ship's hit circle.
    if (dy < -hit) return;
    const float t = std::max(dy, 0.0f) / -v.y;
    if (t > kHorizon) return;
    crossings_.push_back({q.x + v.x * t, t, weight, hit});
    return;
  }
  // Still, slow, sideways or rising, or already at the ship's row: where it is now counts, the
  // closer the sooner.
  if (dy > reach) return;
  crossings_.push_back({q.x + v.x * 0.2f, std::max(dy, 0.0f) / reach * kHorizon, weight, hit});
}

float BattleBot::bestColumn(sb::Engine& engine, const Player& ship) {
  const sb::Vec3 p = ship.transform().position();  // the ship's own position is never late
  const double now = engine.time().time;
  look(engine, now, now_);
  const Picture& seen = skill_.perceives() ? recall(now) : now_;
  // Attention: only the nearest threats are weighed.
  float attendWithin = 1e30f;
  if (skill_.attention > 0 && seen.shots.size() + seen.bodies.size() > static_cast<size_t>(skill_.attention)) {
    nearest_.clear();
    auto distance = [&](const Percept& x) { return std::hypot(x.q.x - p.x, x.q.y - p.y); };
    for (const Percept& x : seen.shots) nearest_.push_back({distance(x), 0});
    for (const Percept& x : seen.bodies) nearest_.push_back({distance(x), 1});
    const auto nth = nearest_.begin() + (skill_.attention - 1);
    std::nth_element(nearest_.begin(), nth, nearest_.end());
    attendWithin = nth->first;
  }
  auto attended = [&](const Percept& x) {
    return attendWithin >= 1e30f || std::hypot(x.q.x - p.x, x.q.y - p.y) <= attendWithin;
  };
  crossings_.clear();
  for (const Percept& x : seen.shots)
    if (attended(x)) addCrossing(x.q, x.v, p, 3, kLookAhead, x.hit);
  for (const Percept& x : seen.bodies)
    if (attended(x)) addCrossing(x.q, x.v, p, 4, kLookAhead * 0.8f, x.hit);

  // Where the guns want to be: under the lowest enemy above the ship.
  float target = p.x;
  float lowest = 1e9f;
  for (const Percept& e : seen.bodies) {
    const sb::Vec3 q = e.q;
    if (q.y > p.y + 1.2f && q.y < lowest) {
      lowest = q.y;
      target = q.x;
    }
  }
  goalY_ = kHomeY;
  const bool healthy = ship.playermaxlife > 0 && ship.Playerlife >= skill_.closeRangeLife * ship.playermaxlife;
  if (healthy && closeRangeArmed(ship)) {
    // The lowest enemy not yet below the ship, when it has come close: meet it from the side.
    const Percept* near = nullptr;
    float nearY = p.y + kCloseRange;
    for (const Percept& e : seen.bodies) {
      const float y = e.q.y;
      if (y > p.y - 0.3f && y < nearY) {
        nearY = y;
        near = &e;
      }
    }
    if (near) {
      const float x = near->q.x;
      // The field reaches less far than the satellites' ring, but the ship's hit box must stay clear.
      const bool field = ship.buttleLevellist.size() > 4 && ship.buttleLevellist[4] > 0;
      const float reach = field ? kFieldSide : kCloseSide;
      const float side = p.x < x ? -reach : reach;
      target = std::clamp(x + side, -kHalfWidth, kHalfWidth);
      goalY_ = std::clamp(nearY - 0.2f, kHomeY, kCloseTopY);
    }
  }
  const bool hurt = ship.playermaxlife > 0 && ship.Playerlife < 0.7f * ship.playermaxlife;
  if (hurt) {
    float nearest = 1e9f;
    for (const sb::Vec3& q : seen.heals) {
      const float d = std::fabs(q.x - p.x) + std::fabs(q.y - p.y) * 0.5f;
      if (q.y > p.y - 0.3f && d < nearest) {
        nearest = d;
        target = q.x;
      }
    }
  }

  for (const sb::Vec3& q : seen.beams) addCrossing(q, {}, p, 3, kLookAhead, kHitHalf);

  // Danger per column: all crossings ahead, and those that come within the time it takes to fly
  // past (the path to a column must be clear as well as the column).
  for (int i = 0; i < kColumns; ++i) {
    const float c = columnX(i);
    float all = 0, soon = 0;
    for (const Crossing& x : crossings_) {
      const float dx = std::fabs(x.x - c);
      const float lane = x.hit + kLaneMargin;
      if (dx >= lane) continue;
      const float d = x.weight * std::min(1.0f, (lane - dx) / kLaneMargin) * (1.5f - x.t / kHorizon);
      all += d;
      if (x.t < kPassTime) soon += d;
    }
    danger_[i] = all;
    soon_[i] = soon;
  }
  const int here = std::clamp(static_cast<int>(std::lround((p.x + kHalfWidth) / kColumnStep)), 0, kColumns - 1);
  float best = p.x, bestScore = 1e30f;
  for (int i = 0; i < kColumns; ++i) {
    const float c = columnX(i);
    float path = 0;
    for (int j = std::min(i, here); j <= std::max(i, here); ++j)
      if (j != here) path = std::max(path, soon_[j]);
    // The screen's edges leave one way out: keep off them unless the middle is worse.
    const float edge = std::max(0.0f, std::fabs(c) - kEdge) * 2.0f;
    const float score = (danger_[i] + path) * 10 + std::fabs(c - target) * 0.6f + std::fabs(c - p.x) * 0.15f + edge;
    if (score < bestScore) {
      bestScore = score;
      best = c;
    }
  }
  return best;
}

bool BattleBot::closeRangeArmed(const Player& ship) {
  // The first satellite's own flag says whether they are out (its group may be another level's).
  auto out = [](const sb::ObjRef& o) { return o && o->activeSelf(); };
  const bool satellites = ship.buttleLevellist.size() > 1 && ship.buttleLevellist[1] > 0 &&
                          !ship.PlayerButtle2list.empty() && out(ship.PlayerButtle2list[0]);
  const bool field = ship.buttleLevellist.size() > 4 && ship.buttleLevellist[4] > 0;
  return satellites || field;
}

void BattleBot::steer(sb::Engine& engine, Player& ship) {
  playermoveA* drag = drag_.get();
  if (!drag) {
    drag = engine.findObjectOfType<playermoveA>();
    if (!drag) return;
    drag_ = drag;
  }
  const sb::Vec3 p = ship.transform().position();
  float goalX = bestColumn(engine, ship);
  float goalY = goalY_;
  if (skill_.steeringError > 0) {
    // The hand aims roughly: an offset on the aim point, drawn anew every so often.
    const double now = engine.time().time;
    if (now - aimDrawnAt_ >= skill_.steeringPeriod) {
      aimOffset_ = {skill_.steeringError * gauss(), skill_.steeringError * gauss(), 0};
      aimDrawnAt_ = now;
    }
    goalX = std::clamp(goalX + aimOffset_.x, -kHalfWidth, kHalfWidth);
    goalY += aimOffset_.y;
  }
  if (!dragging_) {
    finger_ = {0, -2, 0};  // the finger comes down anywhere; only its moves count
    drag->BeginDragWorld(finger_);
    dragging_ = true;
  }
  const float step = skill_.fingerSpeed * kBotFrame;  // a finger's move per frame, world units
  const float dx = std::clamp(goalX - p.x, -step, step);
  const float dy = std::clamp(goalY - p.y, -step, step);
  if (std::fabs(dx) < 1e-4f && std::fabs(dy) < 1e-4f) return;
  finger_.x += dx;
  finger_.y += dy;
  drag->DragWorld(finger_);
}

}  // namespace sim
