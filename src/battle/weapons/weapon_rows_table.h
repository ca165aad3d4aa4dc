#pragma once
// Written by tools/gen_weapon_rows.py from tools/weapon_rows.json: edit the data and run the
// script again (scripts/check-generated.sh fails while this file is not what the data gives).
// A member a row leaves out keeps its default (weapon_rows.h): the level keeps the cooldown,
// scale and speed it had, has no attribute, fires one copy.
#include "battle/weapons/weapon_rows.h"

namespace weapon_rows::table {

using A = ArmsAttributeId;

// clang-format off
inline constexpr System kSystems[] = {
    // 2 satellites: cooldown = seconds away, speed = spin factor, hits they absorb
    {2, false, {{
        {.cooldown = 4, .cdAttr = A::SatelliteCD, .speed = 1, .factorAttr = A::SatelliteDamage, .hits = 5},
        {.speed = 1, .factorAttr = A::SatelliteDamage, .hits = 8},
        {.speed = 1.5f, .factorAttr = A::SatelliteDamage, .hits = 12},
        {.scaleX = 0.75f, .scaleY = 0.75f, .factorAttr = A::SatelliteDamage, .hits = 15},
        {.cooldown = 2, .cdAttr = A::SatelliteCD, .scaleX = 1, .scaleY = 1, .factorAttr = A::SatelliteDamage, .evolved = true, .hits = 20}
    }}},
    // 3 bouncing arrows: speed times the ArrowSpeed factor; power without a factor
    {3, true, {{
        {.cooldown = 15, .cdAttr = A::ArrowCD, .scaleX = 0.25f, .scaleY = 0.25f, .speed = 6, .speedAttr = A::ArrowSpeed},
        {.scaleX = 0.5f, .scaleY = 0.5f, .speed = 6, .speedAttr = A::ArrowSpeed},
        {.cooldown = 10, .cdAttr = A::ArrowCD, .scaleX = 0.5f, .scaleY = 0.5f, .speed = 6, .speedAttr = A::ArrowSpeed},
        {.copies = 2, .scaleX = 0.5f, .scaleY = 0.5f, .speed = 6, .speedAttr = A::ArrowSpeed},
        {.copies = 4, .scaleX = 0.5f, .scaleY = 0.5f, .speed = 6, .speedAttr = A::ArrowSpeed, .evolved = true}
    }}},
    // 4 seeker ball
    {4, true, {{
        {.cooldown = 5, .scaleX = 0.5f, .scaleY = 0.5f, .speed = 5, .factorAttr = A::SeekerDamage},
        {.cooldown = 3, .scaleX = 0.5f, .scaleY = 0.5f, .speed = 5, .factorAttr = A::SeekerDamage},
        {.speed = 5, .factorAttr = A::SeekerDamage},
        {.speed = 8, .factorAttr = A::SeekerDamage},
        {.cooldown = 2, .speed = 8, .factorAttr = A::SeekerDamage, .evolved = true}
    }}},
    // 5 force field: scale of the field; level 5's cooldown is its damage interval
    {5, false, {{
        {.scaleX = 0.5f, .scaleY = 0.5f},
        {.scaleX = 0.75f, .scaleY = 0.75f},
        {.scaleX = 1, .scaleY = 1},
        {.scaleX = 1.25f, .scaleY = 1.25f},
        {.cooldown = 0.5f, .cdAttr = A::FieldHitCD, .evolved = true}
    }}},
    // 6 attack ships: cooldown = cycle length
    {6, false, {{
        {.cooldown = 15, .cdAttr = A::ShipsCD},
        {},
        {},
        {},
        {.cooldown = 11, .cdAttr = A::ShipsCD, .evolved = true}
    }}},
    // 7 missile: scale = blast area
    {7, false, {{
        {.cooldown = 3, .cdAttr = A::MissileCD, .scaleX = 2, .scaleY = 2, .factorAttr = A::MissileDamage},
        {.scaleX = 2, .scaleY = 2, .factorAttr = A::MissileDamage},
        {.scaleX = 2, .scaleY = 2, .factorAttr = A::MissileDamage},
        {.scaleX = 2, .scaleY = 2, .factorAttr = A::MissileDamage},
        {.cooldown = 2, .cdAttr = A::MissileCD, .scaleX = 4, .scaleY = 4, .factorAttr = A::MissileDamage, .evolved = true}
    }}},
    // 8 fast shots
    {8, true, {{
        {.cooldown = 3, .factorAttr = A::FastShotDamage},
        {.cooldown = 2, .factorAttr = A::FastShotDamage},
        {.cooldown = 1, .factorAttr = A::FastShotDamage},
        {.cooldown = 0.5f, .factorAttr = A::FastShotDamage},
        {.cooldown = 0.2f, .factorAttr = A::FastShotDamage, .evolved = true}
    }}},
    // 9 vortex: random places
    {9, true, {{
        {.cooldown = 5, .factorAttr = A::VortexDamage},
        {.copies = 2, .factorAttr = A::VortexDamage},
        {.copies = 2, .scaleX = 1.5f, .scaleY = 1.5f, .factorAttr = A::VortexDamage},
        {.cooldown = 2, .copies = 2, .scaleX = 1.5f, .scaleY = 1.5f, .factorAttr = A::VortexDamage},
        {.copies = 2, .scaleX = 1.5f, .scaleY = 1.5f, .factorAttr = A::VortexDamage, .evolved = true}
    }}},
    // 10 lightning
    {10, true, {{
        {.cooldown = 5, .factorAttr = A::LightningDamage},
        {.factorAttr = A::LightningDamage},
        {.cooldown = 2.5f, .factorAttr = A::LightningDamage},
        {.cooldown = 1.2f, .factorAttr = A::LightningDamage},
        {.factorAttr = A::LightningDamage, .evolved = true}
    }}},
    // 11 beam: cooldown = cycle length; scale of the beam
    {11, false, {{
        {.cooldown = 11, .cdAttr = A::BeamCD},
        {.cooldown = 11, .cdAttr = A::BeamCD, .scaleX = 0.2f, .scaleY = 8},
        {.cooldown = 11, .cdAttr = A::BeamCD, .scaleX = 0.2f, .scaleY = 11},
        {.cooldown = 11, .cdAttr = A::BeamCD, .scaleX = 0.2f, .scaleY = 14},
        {.cooldown = 11, .cdAttr = A::BeamCD, .evolved = true}
    }}},
};
// clang-format on

}  // namespace weapon_rows::table
