#pragma once
// UI_ChiocePlane: the plane select screen (scene "ChiocePlane"). Opening it tops up the hearts and
// diamonds; its buttons lead into the spawner battle ("MainUI", after a one-second confirm sound),
// to the strengthen screen ("palneqhua") or out of the game.
#include <vector>

#include "platform/component.h"
#include "platform/reflect.h"

class UI_ChiocePlane : public sb::Component {
  SB_COMPONENT(UI_ChiocePlane, sb::Component)
 public:
  std::vector<sb::ObjRef> choiceplayer;  // not used
  bool ananniu = true;                   // the confirm button is armed

  // Top-up on every opening: 555 of each currency the first time, 5200 afterwards.
  static constexpr int kFirstTopUp = 555;
  static constexpr int kTopUp = 5200;

  void Start() override;

  void dedaoxinxinzshishuliang();
  void powerdownOK();
  void waittime();
  void qianghua();
  void tuichuyouxi();

  template <class T>
  static void reflect(T& t) {
    SB_FIELDS(t, UI_ChiocePlane, choiceplayer, ananniu)
        .op("dedaoxinxinzshishuliang", &UI_ChiocePlane::dedaoxinxinzshishuliang)
        .op("powerdownOK", &UI_ChiocePlane::powerdownOK)
        .op("waittime", &UI_ChiocePlane::waittime)
        .op("qianghua", &UI_ChiocePlane::qianghua)
        .op("tuichuyouxi", &UI_ChiocePlane::tuichuyouxi);
  }
};
