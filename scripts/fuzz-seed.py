#!/usr/bin/env python3
"""Fills fuzz/corpus/<target>/ from the bundled content and the test fixtures.

Run it again after content changes; libFuzzer adds what it finds when scripts/fuzz.sh runs
with --grow. Files are named by the hash of their bytes, so seeding twice adds nothing.
Targets whose input starts with a selector byte (a layer, a kind) get it prefixed here.
"""
import glob
import hashlib
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CORPUS = os.path.join(ROOT, "fuzz", "corpus")
MAX_SIZE = 64 * 1024  # the corpus stays small; big files add little


def files(*patterns):
    out = []
    for p in patterns:
        out += glob.glob(os.path.join(ROOT, p), recursive=True)
    return sorted(set(f for f in out if os.path.isfile(f)))


def add(target, data):
    if len(data) > MAX_SIZE:
        return
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    name = hashlib.sha1(data).hexdigest()
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def main():
    for f in files("content/settings.json", "tests/fixtures/content/settings.json"):
        add("settings", read(f))
    for f in files("content/scenes/*.json", "tests/fixtures/content/scenes/*.json",
                   "content/StreamingAssets/**/*.prefab.json", "tests/fixtures/content/StreamingAssets/**/*.prefab.json"):
        add("scene", read(f))
    for f in files("**/*.controller.json"):
        add("animator_controller", read(f))
    for f in files("**/*.sequence.json"):
        add("sequence", read(f))
    for f in files("content/**/*.csv", "tests/fixtures/**/*.csv"):
        add("csv", read(f))
    for f in files("**/clips.json"):
        add("clips", b"\x00" + read(f))
    for f in files("**/*.wav"):
        add("clips", b"\x01" + read(f)[:4096])
    for f in files("**/*.mp4"):
        add("mp4", read(f)[:8192])
    for f in files("**/*.png"):
        add("png_header", read(f)[:1024])
    kinds = [".prefab.json", ".asset.json", "sprites.json", ".png", "clips.json", ".wav",
             ".controller.json", ".sequence.json", ".csv"]
    for f in files("content/StreamingAssets/**/*", "tests/fixtures/content/StreamingAssets/**/*"):
        for i, k in enumerate(kinds):
            if f.endswith(k):
                add("bundle", bytes([i]) + read(f)[:8192])
                break
    for f in files("tests/fixtures/saves/*.dat"):
        add("save_file", b"\x00" + read(f))
    # Records as JSON: a fresh one and one with something everywhere.
    records = [
        {"PlayTime": 0.0, "StoryVersionCode": 4, "Money": 0},
        {"PlayTime": 3723.7, "StoryVersionCode": 3, "StoryProgression": 12, "KnightRank": 4, "RankPoint": 350,
         "InventorySlotItemList": [{"SlotId": 1, "ItemInSlot": {"UniqueId": 101, "ItemType": 1, "Level": 2, "Id": 5}}],
         "ItemStockList": [{"UniqueId": 101, "Level": 2, "Id": 5, "Amount": 3}], "Money": 98765,
         "EquipmentStatus": {"Speed": 1.25, "Strength": 10}, "StatusEffectList": [{"StatusType": 1, "ApplyOnHit": True, "Chance": 20}],
         "ResistanceList": [2], "EquipSlotKeyIdList": [0], "EquipSlotValIdList": [1], "EquippedFamiliarId": 1,
         "QuestProgressList": [{"QuestId": "Defeat 10 Slimes", "Status": 1, "CurrentAmount": 4, "RequirementAmount": 10,
                                "HasClaimReward": False}],
         "StageProgressList": [{"CodeId": 0, "ZoneId": 1, "StageId": 2, "StageScore": 5}],
         "MusicVolume": 0.35, "SfxVolume": 0.8, "TutorialIdList": [1, 2], "UnlockedSlotList": [3]},
    ]
    for r in records:
        text = json.dumps(r, separators=(",", ":")).encode()
        add("player_data", text)
        add("cloud_copy", text)
        add("save_file", b"\x02" + text)
    add("prefs", b'{"UniqueID": "unique", "Language": "English", "Volume": 0.5, "Count": 3}')
    add("game_services", b'{"Chapter 1": 3, "Chapter 2": 1}')
    return 0


if __name__ == "__main__":
    sys.exit(main())
