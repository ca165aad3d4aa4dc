#pragma once
// The level-up panel: the skills the ship owns with their level stars, and up to four cards, each
// the next level of one skill. Choosing a card applies it and resumes the battle; with nothing to
// offer the panel gives 100 battle gold instead.
#include <vector>

#include "platform/component.h"
#include "platform/reflect.h"

namespace sb {
class Button;
class Image;
class Text;
}  // namespace sb
class Player;
class EventUI;
struct SkillData;

// One card.
class EventItem : public sb::Component {
  SB_COMPONENT(EventItem, sb::Component)
 public:
  sb::Ref<sb::Text> des;
  sb::Ref<sb::Image> icon;   // attack skills
  sb::Ref<sb::Image> icon1;  // passive skills
  sb::ObjRef atk, def;       // badges, exactly one shown
  sb::Ref<sb::Button> select;
  std::vector<sb::ObjRef> starList;  // five level stars
  sb::ObjRef star;                   // star row
  sb::Ref<sb::Image> assistIcon;     // passive skill needed for evolution
  sb::Ref<EventUI> parent;
  int id = 0;
  int skillType = 0;  // the card's "type" (SkillData.Type); type() is the component's own

  void Start() override;
  void Init(EventUI* parent, const SkillData& skillData);
  // The card's button: chooses this card.
  void OnSelect();

  template <class T>
  static void reflect(T& t);
};

class EventUI : public sb::Component {
  SB_COMPONENT(EventUI, sb::Component)
 public:
  sb::Ref<sb::Button> refresh;
  std::vector<sb::Ref<EventItem>> itemlist;
  std::vector<sb::Ref<sb::Image>> atklist;
  std::vector<sb::ObjRef> atkStarlist1, atkStarlist2, atkStarlist3, atkStarlist4;
  std::vector<sb::Ref<sb::Image>> deflist;
  std::vector<sb::ObjRef> defStarlist1, defStarlist2, defStarlist3, defStarlist4;
  sb::Ref<sb::Button> gold;
  sb::ObjRef item;           // card area
  sb::Ref<Player> myplayer;
  std::vector<int> data;     // copy of the current candidate list
  std::vector<std::vector<sb::ObjRef>> atkStar, defStar;
  std::vector<sb::ObjRef> scaleObj;

  void Start() override;
  void Update() override;
  // data: candidate skill numbers; nullptr when there is no list at all.
  void Init(const std::vector<int>* data);
  void Refresh();
  void DoRefresh();
  void Select(int id, int type);
  void OnGold();
  // Closes an open panel without a choice (the battle ended under it): time runs again and the
  // ship is free; spawning and music are left to the caller.
  void Dismiss();

  // Open between Init and a choice; a press that began before the panel opened does not
  // choose a card when it is released.
  bool isOpen() const { return open_; }
  bool acceptsChoice() const { return open_ && armed_; }

  template <class T>
  static void reflect(T& t);

 private:
  void drawCards(std::vector<int>& pool);
  void closePanel();
  bool pointerHeld() const;
  std::vector<const SkillData*> cards_;  // rows of the skill table
  bool open_ = false;
  bool armed_ = true;
};
