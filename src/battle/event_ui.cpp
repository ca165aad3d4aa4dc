/*
 * Publishes fields and operations of the card and the level-up panel under string names, and gives
 * the two components method bodies that are empty. Init, Select, Refresh and the rest can be
 * called but change no state here.
 */
#include "battle/event_ui.h"

// The template's body is in this source file and not in the header, so the code that instantiates
// it has to be here too.
template <class T>
void EventItem::reflect(T& t) {
  t.field("atk", &EventItem::atk)
      .field("def", &EventItem::def)
      .field("starList", &EventItem::starList)
      .field("star", &EventItem::star)
      .field("parent", &EventItem::parent)
      .field("id", &EventItem::id)
      .field("type", &EventItem::skillType)
      .op("OnSelect", &EventItem::OnSelect);
}
// Comes after the reflect body above, as the second component's does.
SB_DEFINE_COMPONENT(EventItem)

template <class T>
void EventUI::reflect(T& t) {
  t.field("itemlist", &EventUI::itemlist)
      .field("atkStarlist1", &EventUI::atkStarlist1)
      .field("atkStarlist2", &EventUI::atkStarlist2)
      .field("atkStarlist3", &EventUI::atkStarlist3)
      .field("atkStarlist4", &EventUI::atkStarlist4)
      .field("defStarlist1", &EventUI::defStarlist1)
      .field("defStarlist2", &EventUI::defStarlist2)
      .field("defStarlist3", &EventUI::defStarlist3)
      .field("defStarlist4", &EventUI::defStarlist4)
      .field("item", &EventUI::item)
      .field("data", &EventUI::data)
      .field("scaleObj", &EventUI::scaleObj)
      .op("Refresh", &EventUI::Refresh)
      .op("DoRefresh", &EventUI::DoRefresh)
      .op("Select", &EventUI::Select)
      .op("OnGold", &EventUI::OnGold);
}
SB_DEFINE_COMPONENT(EventUI)

void EventItem::Start() {}
// The parameters are unnamed because the body reads neither of them.
void EventItem::Init(EventUI*, const SkillData&) {}
void EventItem::OnSelect() {}
void EventUI::Start() {}
void EventUI::Update() {}
void EventUI::Init(const std::vector<int>*) {}
void EventUI::Refresh() {}
void EventUI::DoRefresh() {}
void EventUI::Select(int, int) {}
void EventUI::OnGold() {}
void EventUI::drawCards(std::vector<int>&) {}
void EventUI::closePanel() {}
