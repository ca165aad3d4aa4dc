#!/usr/bin/env python3
"""Writes the start-up scene assets/Scenes/loading.json: the loading screen, the consent panel
for the personal-information terms, the ad-unavailable tip and the long-lived ad objects (ad
manager, host bridge, callback receiver). Edit this script, not the generated file, and run it
again."""
import json
import os

from gen_output import finish, write
from ui_kit import image, obj, rect, text

GOLD = [0.949, 0.761, 0.251, 1]
WHITE = [1, 1, 1, 1]
SOFT = [0.85, 0.88, 0.95, 1]
DIM = [0, 0, 0, 0.72]

# Above every scene's own canvases, below the host's stand-in ads.
AD_LAYER_ORDER = 500

TERMS = (
    "欢迎来到破空！\n\n"
    "在你开始游戏之前，请仔细阅读《用户协议》和《隐私政策》。\n\n"
    "为了提供广告和游戏服务，游戏会通过手机厂商的游戏 SDK 与广告 SDK 处理必要的设备信息"
    "（如设备型号、系统版本和网络状态）。你的游戏进度只保存在本机。\n\n"
    "点击“同意”即表示你已阅读并同意上述条款；点击“拒绝”将退出游戏。"
)


def button(name, pos, size, sprite, label):
    # Bound by the ad manager on its first frame.
    return obj(name, rect(pos=pos, size=size), image(sprite, raycast=True), {"type": "Button"},
               children=[obj("Label", rect(stretch=True), text(label, 52))])


def loading_screen():
    return obj("Loading", rect(stretch=True), image("Art/UI/loading_bg", raycast=True), children=[
        obj("Title", rect(pos=(0, 560), size=(900, 200)), text("破空", 150, GOLD)),
        obj("Subtitle", rect(pos=(0, 430), size=(900, 80)), text("SKYBREAK", 54, SOFT)),
        # Fills over the loading time (the backdrop draws the bar's slot at this height).
        obj("Bar", rect(pos=(0, -540), size=(496, 14)),
            {"type": "Slider", "value": 0, "interactable": False, "fillRect": {"ref": "ADManager/Loading/Bar/Fill"}},
            children=[obj("Fill", rect(stretch=True), image("Art/UI/bar_gold"))]),
        obj("Hint", rect(pos=(0, -700), size=(900, 80)), text("加载中…", 44, SOFT)),
    ])


def consent_panel():
    return obj("Person", rect(stretch=True), image(color=DIM, raycast=True), children=[
        obj("Box", rect(pos=(0, 40), size=(940, 1240)), image("Art/UI/panel", raycast=True), children=[
            obj("Title", rect(pos=(0, 520), size=(860, 110)), text("用户协议与隐私政策", 60, GOLD)),
            obj("Body", rect(pos=(0, 60), size=(800, 760)), text(TERMS, 38, WHITE, "UpperLeft")),
            button("Confirm", (200, -480), (330, 130), "Art/UI/button_green", "同意"),
            button("Reject", (-200, -480), (330, 130), "Art/UI/button_gray", "拒绝"),
        ]),
    ], active=False)


def ad_tip():
    # The tip of an unavailable rewarded video; hides itself (and its layer) after two seconds.
    return obj("TipsLayer", rect(stretch=True), children=[
        obj("ADTips", rect(pos=(0, 0), size=(700, 110)), image("Art/UI/tip_bg"),
            {"type": "ADTipsUI", "des": {"ref": "ADManager/TipsLayer/ADTips/Text"}},
            children=[obj("Text", rect(stretch=True), text("暂无广告", 44))]),
    ], active=False)


def scene():
    manager = obj(
        "ADManager",
        {"type": "Canvas", "sortingOrder": AD_LAYER_ORDER},
        {"type": "TesselSDK"},
        {"type": "ADManager",
         "person": {"ref": "ADManager/Person"},
         "confirmPerson": {"ref": "ADManager/Person/Box/Confirm"},
         "rejectPerson": {"ref": "ADManager/Person/Box/Reject"},
         "tips": {"ref": "ADManager/TipsLayer/ADTips"},
         "loading": {"ref": "ADManager/Loading"},
         "loadingBar": {"ref": "ADManager/Loading/Bar"}},
        # The loading screen covers the consent panel until its time is up.
        children=[consent_panel(), loading_screen(), ad_tip()],
    )
    manager["dontDestroyOnLoad"] = True
    receiver = obj("AdCallBackPanel", {"type": "AdCallBackPanel"})
    receiver["dontDestroyOnLoad"] = True
    return {"objects": [manager, receiver]}


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Scenes")
    path = os.path.join(root, "loading.json")
    write(path, json.dumps(scene(), ensure_ascii=False, indent=1) + "\n")
    print("wrote", os.path.normpath(path))


if __name__ == "__main__":
    main()
    finish()
