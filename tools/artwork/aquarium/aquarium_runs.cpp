// SPDX-License-Identifier: MIT
#include "aquarium_runs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace lumora_art::aquarium {

namespace {

using C = Creature;
using P = Play;
using M = Motion;

// Which run each picture belongs to and what it shows. A one-shot run's
// first picture starts from the pose its run is entered in and its
// second-to-last picture leads into the pose of the run it hands over to;
// a loop's pictures come back round to the first. Runs marked Spare are
// never played by the tank.
const std::vector<Run> kRuns = {
    // A: swims; gulps, glances, turns about, slows to a hover and speeds up, spurts.
    {"patA01", C::A, {{0, 9}}, P::Loop, M::Swim},
    {"patA02", C::A, {{10, 19}}, P::OneShot, M::Gulp},
    {"patA03", C::A, {{20, 29}}, P::OneShot, M::Glance},
    {"patA04", C::A, {{30, 51}}, P::OneShot, M::Turn},
    {"patA05", C::A, {{52, 73}}, P::OneShot, M::SlowDown},
    {"patA06", C::A, {{74, 82}}, P::Loop, M::SlowSwim},
    {"patA07", C::A, {{83, 93}}, P::Loop, M::Hover},
    {"patA08", C::A, {{94, 115}}, P::OneShot, M::SpeedUp},
    {"A spare", C::A, {{116, 125}}, P::Spare, M::Flare},
    {"patA10", C::A, {{126, 135}}, P::Loop, M::FastSwim},
    // B: swims; dashes; a fast swim.
    {"patB01", C::B, {{136, 145}}, P::Loop, M::Swim},
    {"patB02", C::B, {{146, 166}}, P::OneShot, M::Dash},
    {"B spare", C::B, {{167, 176}}, P::Spare, M::Flick},
    {"patB04", C::B, {{177, 197}}, P::Loop, M::FastSwim},
    // C: stroke and glide; slants up and down; turns into the background and back.
    {"patC01", C::C, {{198, 210}}, P::Loop, M::GlideStroke},
    {"patC02", C::C, {{211, 224}}, P::OneShot, M::RiseSlant},
    {"patC03", C::C, {{225, 232}, {234, 237}}, P::Loop, M::SlantStroke},
    {"C spare (left out of patC03)", C::C, {{233, 233}}, P::Spare, M::SlantStroke},
    {"patC04", C::C, {{238, 250}}, P::OneShot, M::SinkSlant},
    {"patC05", C::C, {{251, 276}}, P::OneShot, M::TurnAway},
    {"patC06", C::C, {{277, 285}}, P::Loop, M::Swim},
    {"patC07", C::C, {{286, 315}}, P::OneShot, M::TurnBack},
    {"C spare", C::C, {{316, 328}}, P::Spare, M::GlideStroke},
    // D: hovers and swims; tilts up to climb; turns about; gulps while climbing.
    {"patD01", C::D, {{329, 339}}, P::Loop, M::SlowSwim},
    {"patD05", C::D, {{373, 383}}, P::OneShot, M::TiltUp},
    {"patD06", C::D, {{384, 393}}, P::Loop, M::ClimbSwim},
    {"patD10", C::D, {{421, 443}}, P::OneShot, M::ClimbTurn},
    {"patD11", C::D, {{444, 453}}, P::OneShot, M::ClimbGulp},
    // E: a slow swimmer; gulps, glances, flares; sprints into an idle hover, looks about.
    {"patE01", C::E, {{469, 478}}, P::Loop, M::Swim},
    {"patE02", C::E, {{479, 488}}, P::OneShot, M::Gulp},
    {"patE03", C::E, {{489, 498}}, P::OneShot, M::Glance},
    {"patE04", C::E, {{499, 508}}, P::OneShot, M::Flare},
    {"patE05", C::E, {{509, 524}}, P::OneShot, M::Burst},
    {"patE06", C::E, {{525, 535}}, P::Loop, M::Hover},
    {"patE07", C::E, {{536, 541}}, P::OneShot, M::SpeedUp},
    {"patE08", C::E, {{542, 577}}, P::OneShot, M::LookAround},
    {"E spare", C::E, {{588, 598}}, P::Spare, M::SlowSwim},
    // F: swims; flicks and gulps; turns on the spot; hovers, sinks, rests, rises.
    {"patF01", C::F, {{599, 608}}, P::Loop, M::Swim},
    {"patF02", C::F, {{609, 618}}, P::OneShot, M::Flick},
    {"patF03", C::F, {{619, 628}}, P::OneShot, M::Gulp},
    {"patF04", C::F, {{629, 652}}, P::OneShot, M::Turn},
    {"patF05", C::F, {{653, 672}}, P::OneShot, M::SlowDown},
    {"patF06", C::F, {{673, 682}}, P::Loop, M::Sink},
    {"patF07", C::F, {{683, 703}}, P::OneShot, M::Pause},
    {"patF08", C::F, {{704, 713}}, P::Loop, M::Rise},
    {"patF09", C::F, {{714, 725}}, P::OneShot, M::Pause},
    {"patF10", C::F, {{726, 732}, {734, 745}}, P::OneShot, M::SpeedUp},
    {"F spare (left out of patF10)", C::F, {{733, 733}}, P::Spare, M::Hover},
    {"F spare", C::F, {{756, 765}}, P::Spare, M::Glance},
    // G: swims and pauses; slows to a hover; dashes.
    {"patG01", C::G, {{766, 775}}, P::Loop, M::Pause},
    {"patG02", C::G, {{776, 785}}, P::Loop, M::Swim},
    {"patG03", C::G, {{786, 796}}, P::OneShot, M::SlowDown},
    {"patG04", C::G, {{797, 807}}, P::Loop, M::Hover},
    {"G spare (after patG04)", C::G, {{808, 808}}, P::Spare, M::Hover},
    {"patG06", C::G, {{822, 836}}, P::OneShot, M::SpeedUp},
    {"patG08", C::G, {{847, 856}}, P::OneShot, M::Dash},
    // H: swims; early in life starts hard and dives, rests in the dive, levels out.
    {"patH01", C::H, {{857, 867}}, P::Loop, M::Swim},
    {"patH02", C::H, {{868, 888}}, P::OneShot, M::DiveIn},
    {"patH04", C::H, {{910, 921}}, P::Loop, M::Dive},
    {"patH05", C::H, {{922, 933}}, P::Loop, M::DivePause},
    {"patH06", C::H, {{934, 965}}, P::OneShot, M::LevelOut},
    {"H spare", C::H, {{977, 987}}, P::Spare, M::Glance},
    // X, the sea horse: rests and sinks, swims bobbing, leans into its slants, snaps at food.
    {"patX01", C::SeaHorse, {{988, 1008}}, P::Loop, M::HorseRest},
    {"patX02", C::SeaHorse, {{1009, 1029}}, P::Loop, M::HorseSwim},
    {"patX03", C::SeaHorse, {{1030, 1051}}, P::Loop, M::HorseLeanDown},
    {"patX04", C::SeaHorse, {{1052, 1071}}, P::Loop, M::HorseLeanUp},
    {"X spare", C::SeaHorse, {{1072, 1092}}, P::Spare, M::HorseSwim},
    {"patX06", C::SeaHorse, {{1093, 1113}}, P::Loop, M::HorseSnick},
    // The toaster loops its wing beat.
    {"patTOASTER01", C::Toaster, {{1114, 1125}}, P::Loop, M::ToasterFlight},
    // Bubbles: three wobbling groups; a bubble never shows a pattern's last picture.
    {"Bubble spare", C::Bubble, {{1126, 1138}}, P::Spare, M::Bubbles},
    {"patBublle02", C::Bubble, {{1139, 1178}}, P::Loop, M::Bubbles, 39},
    {"patBublle03", C::Bubble, {{1179, 1220}}, P::Loop, M::Bubbles, 41},
    {"patBublle04", C::Bubble, {{1221, 1229}, {1300, 1327}}, P::Loop, M::Bubbles, 36},
    // The manta and the shark show each picture for two or three ticks and
    // never their patterns' last pictures; their turns leave the heading as
    // it was, so a turned one swims on facing the other way.
    {"patManta01", C::Manta, {{1328, 1337}}, P::Loop, M::Swim, 9},
    {"patManta02", C::Manta, {{1338, 1357}}, P::OneShot, M::Turn},
    {"patManta03", C::Manta, {{1368, 1387}}, P::OneShot, M::TurnBack},
    {"patManta05", C::Manta, {{1398, 1407}}, P::Loop, M::BackSwim, 9},
    {"patShark01", C::Shark, {{1408, 1417}}, P::Loop, M::Swim, 9},
    {"patShark02", C::Shark, {{1418, 1437}}, P::OneShot, M::Turn},
    {"patShark03", C::Shark, {{1448, 1457}}, P::Loop, M::BackSwim, 9},
    {"patShark04", C::Shark, {{1458, 1477}}, P::OneShot, M::TurnBack},
};

// The resource names: a prefix and a zero-padded number per run of frames.
struct NameRun {
    const char* prefix;
    int digits;
    int firstIndex, lastIndex, firstNumber;
};

constexpr NameRun kNameRuns[] = {
    {"Fish_A_X PICT", 4, 0, 9, 1},       {"Fish_A_X PICT", 4, 10, 19, 15},    {"Fish_A_X PICT", 4, 20, 29, 29},
    {"Fish_A_X PICT", 4, 30, 51, 41},    {"Fish_A_X PICT", 4, 52, 73, 66},    {"Fish_A_X PICT", 4, 74, 82, 90},
    {"Fish_A_X PICT", 4, 83, 93, 101},   {"Fish_A_X PICT", 4, 94, 115, 114},  {"Fish_A_X PICT", 4, 116, 125, 139},
    {"Fish_A_X PICT", 4, 126, 135, 155}, {"Fish_B_X PICT", 4, 136, 145, 1},   {"Fish_B_X PICT", 4, 146, 166, 14},
    {"Fish_B_X PICT", 4, 167, 176, 39},  {"Fish_B_X PICT", 4, 177, 197, 52},  {"Fish_C_X PICT", 4, 198, 210, 1},
    {"Fish_C_X PICT", 4, 211, 224, 16},  {"Fish_C_X PICT", 4, 225, 237, 33},  {"Fish_C_X PICT", 4, 238, 244, 48},
    {"Fish_C_X PICT", 4, 245, 250, 56},  {"Fish_C_X PICT", 4, 251, 276, 64},  {"Fish_C_X PICT", 4, 277, 285, 92},
    {"Fish_C_X PICT", 4, 286, 315, 104}, {"Fish_C_X PICT", 4, 316, 328, 136}, {"Fish_D_X PICT", 4, 329, 339, 1},
    {"Fish_D_X PICT", 4, 373, 384, 62},  {"Fish_D_X PICT", 4, 385, 393, 77},  {"Fish_D_X PICT", 4, 421, 443, 125},
    {"Fish_D_X PICT", 4, 444, 453, 150}, {"Fish_E_X PICT", 4, 469, 478, 1},   {"Fish_E_X PICT", 4, 479, 488, 14},
    {"Fish_E_X PICT", 4, 489, 498, 26},  {"Fish_E_X PICT", 4, 499, 508, 38},  {"Fish_E_X PICT", 4, 509, 524, 50},
    {"Fish_E_X PICT", 4, 525, 535, 68},  {"Fish_E_X PICT", 4, 536, 541, 82},  {"Fish_E_X PICT", 4, 542, 577, 95},
    {"Fish_E_X PICT", 4, 588, 598, 150}, {"Fish_F_X PICT", 4, 599, 608, 1},   {"Fish_F_X PICT", 4, 609, 618, 13},
    {"Fish_F_X PICT", 4, 619, 628, 25},  {"Fish_F_X PICT", 4, 629, 652, 38},  {"Fish_F_X PICT", 4, 653, 672, 66},
    {"Fish_F_X PICT", 4, 673, 682, 94},  {"Fish_F_X PICT", 4, 683, 703, 107}, {"Fish_F_X PICT", 4, 704, 713, 131},
    {"Fish_F_X PICT", 4, 714, 725, 144}, {"Fish_F_X PICT", 4, 726, 745, 159}, {"Fish_F_X PICT", 4, 756, 765, 198},
    {"Fish_G_X PICT", 4, 766, 775, 1},   {"Fish_G_X PICT", 4, 776, 785, 13},  {"Fish_G_X PICT", 4, 786, 796, 25},
    {"Fish_G_X PICT", 4, 797, 808, 40},  {"Fish_G_X PICT", 4, 822, 836, 71},  {"Fish_G_X PICT", 4, 847, 856, 103},
    {"Fish_H_X PICT", 4, 857, 867, 1},   {"Fish_H_X PICT", 4, 868, 888, 15},  {"Fish_H_X PICT", 4, 910, 921, 61},
    {"Fish_H_X PICT", 4, 922, 933, 75},  {"Fish_H_X PICT", 4, 934, 965, 89},  {"Fish_H_X PICT", 4, 977, 987, 140},
    {"tatunootosigo_X PICT", 4, 988, 1008, 1},    {"tatunootosigo_X PICT", 4, 1009, 1029, 24},
    {"tatunootosigo_X PICT", 4, 1030, 1051, 50},  {"tatunootosigo_X PICT", 4, 1052, 1071, 75},
    {"tatunootosigo_X PICT", 4, 1072, 1092, 98},  {"tatunootosigo_X PICT", 4, 1093, 1113, 122},
    {"Toaster_X PICT", 4, 1114, 1125, 1},
    {"Bublle_", 6, 1126, 1138, 10001},   {"Bublle_", 6, 1139, 1178, 20014},   {"Bublle_", 6, 1179, 1220, 30054},
    {"Bublle_", 6, 1221, 1229, 40096},   {"Bublle_", 6, 1300, 1327, 40105},
    {"manta_01_", 2, 1328, 1337, 1},     {"manta_02_", 2, 1338, 1357, 1},     {"manta_03_", 2, 1368, 1387, 1},
    {"manta_05_", 2, 1398, 1407, 1},     {"shark_01_", 2, 1408, 1417, 1},     {"shark_02_", 2, 1418, 1437, 1},
    {"shark_03_", 2, 1448, 1457, 1},     {"shark_04_", 2, 1458, 1477, 1},
};

double sin2(double x) {
    const double s = std::sin(x);
    return s * s;
}

// Whole beats over a stretch of pictures, so a run starts and ends on the
// same beat phase as the runs it meets. An odd number, so that halfway
// through a loop the tail is on the other side rather than back where it began.
double beats(double pictures, double perBeat) {
    return 1 + 2 * std::max(0.0, std::round((pictures / perBeat - 1) / 2));
}

// The steady poses runs start from and end in.
struct Base {
    double amplitude, finBeat, pitch, yaw;
};
constexpr Base kSwimming{1.0, 0.5, 0, 0};
constexpr Base kHovering{0.3, 1.1, 0, 0};
constexpr Base kClimbing{0.6, 0.8, 20, 0};
constexpr Base kDiving{1.0, 0.45, -45, 0};

Pose fromBase(const Base& b) {
    Pose p;
    p.amplitude = b.amplitude;
    p.finBeat = b.finBeat;
    p.pitch = b.pitch;
    p.yaw = b.yaw;
    return p;
}

Pose between(const Base& from, const Base& to, double t) {
    const double k = smoothstep(t);
    Base b{mix(from.amplitude, to.amplitude, k), mix(from.finBeat, to.finBeat, k), mix(from.pitch, to.pitch, k),
           mix(from.yaw, to.yaw, k)};
    return fromBase(b);
}

// u runs over a run from 0 (its first picture) to 1 (the picture it hands
// over to, or its first picture again for a loop); n is the pictures per
// cycle (loops) or the pictures shown before the hand-over (one-shots).
Pose motionPose(Motion motion, double u, double n) {
    const double swimBeat = beats(n, 10), slowBeat = beats(n, 16), finBeats = beats(n, 12);
    Pose p = fromBase(kSwimming);
    p.phase = swimBeat * u;
    p.finPhase = finBeats * u;
    switch (motion) {
        case M::Swim:
        case M::HorseSwim:
            break;
        case M::FastSwim:
            p.phase = beats(n, 6) * u;
            p.amplitude = 1.0 + 0.6 * sin2(kPi * u);
            p.finBeat = 0.5 - 0.4 * sin2(kPi * u);
            break;
        case M::Dash: {
            p.phase = beats(n, 6) * u;
            const double surge = std::pow(std::sin(kPi * std::pow(u, 0.6)), 2);
            p.amplitude = 1.0 + 0.9 * surge;
            p.finBeat = 0.5 - 0.45 * surge;
            break;
        }
        case M::Flick:
            p.phase = beats(n, 5) * u;
            p.amplitude = 1.0 + 0.8 * sin2(kPi * u);
            break;
        case M::Gulp:
            p.mouth = sin2(2 * kPi * u);
            p.flare = 0.4 * sin2(kPi * u);
            break;
        case M::Glance:
            p.yaw = 38 * sin2(kPi * u);
            p.amplitude = 1.0 - 0.4 * sin2(kPi * u);
            break;
        case M::Flare:
            p.flare = sin2(kPi * u);
            p.amplitude = 1.0 - 0.5 * sin2(kPi * u);
            break;
        case M::Turn:
        case M::TurnAway:
        case M::TurnBack: {
            p.phase = beats(n, 11) * u;
            const double sweep = 180 * smoothstep(u);
            // Nose towards the viewer for Turn and TurnBack, away from it for TurnAway;
            // head and tail bend towards the side the nose swings to.
            p.yaw = motion == M::TurnAway ? -sweep : motion == M::TurnBack ? 180 - sweep : sweep;
            p.bend = (motion == M::Turn ? 0.55 : -0.55) * std::sin(kPi * u);
            p.finBeat = 0.5 + 0.6 * std::sin(kPi * u);
            // The bend does the work in the middle of a turn; the tail beats less.
            p.amplitude = 1 - 0.45 * std::sin(kPi * u);
            break;
        }
        case M::BackSwim:
            p.yaw = 180;
            break;
        case M::SlowDown:
            p = between(kSwimming, kHovering, u);
            p.phase = beats(n, 13) * u;
            p.finPhase = finBeats * u;
            break;
        case M::SpeedUp:
            p = between(kHovering, kSwimming, u);
            p.phase = beats(n, 13) * u;
            p.finPhase = finBeats * u;
            break;
        case M::SlowSwim:
            p = fromBase(kHovering);
            p.amplitude = 0.45;
            p.phase = slowBeat * u;
            p.finPhase = finBeats * u;
            break;
        case M::Hover:
        case M::Pause:
        case M::Sink:
        case M::Rise:
            p = fromBase(kHovering);
            p.phase = slowBeat * u;
            p.finPhase = beats(n, 8) * u;
            if (motion == M::Hover) p.amplitude = 0.3 * (0.35 + 0.65 * std::pow(std::cos(kPi * u), 2));
            if (motion == M::Pause) p.mouth = 0.35 * sin2(kPi * u);
            if (motion == M::Sink) p.flare = 0.6 * sin2(kPi * u), p.finBeat = 1.4;
            if (motion == M::Rise) p.amplitude = 0.3 + 0.45 * sin2(kPi * u), p.finBeat = 0.7;
            break;
        case M::Burst: {
            p = between(kSwimming, kHovering, std::clamp((u - 0.55) / 0.45, 0.0, 1.0));
            p.phase = beats(n, 5) * u;
            p.amplitude *= 1 + 0.9 * std::sin(kPi * std::min(1.0, u / 0.65));
            p.finPhase = finBeats * u;
            break;
        }
        case M::LookAround:
            p = fromBase(kHovering);
            p.phase = slowBeat * u;
            p.finPhase = beats(n, 8) * u;
            p.yaw = 55 * sin2(kPi * u);
            p.mouth = 0.3 * sin2(3 * kPi * u);
            p.flare = 0.5 * sin2(kPi * u);
            break;
        case M::TiltUp:
            p = between(kHovering, kClimbing, u);
            p.amplitude = 0.45;
            p.phase = slowBeat * u;
            p.finPhase = finBeats * u;
            break;
        case M::ClimbSwim:
            p = fromBase(kClimbing);
            p.phase = beats(n, 12) * u;
            p.finPhase = finBeats * u;
            break;
        case M::ClimbGulp:
            p = fromBase(kClimbing);
            p.phase = beats(n, 12) * u;
            p.finPhase = finBeats * u;
            p.mouth = sin2(kPi * u);
            p.flare = 0.5 * sin2(kPi * u);
            break;
        case M::ClimbTurn:
            p = between(kClimbing, {0.45, 1.1, 0, 180}, u);
            p.phase = beats(n, 12) * u;
            p.finPhase = finBeats * u;
            p.bend = 0.45 * std::sin(kPi * u);
            break;
        case M::DiveIn: {
            // A hard start for the first half, then the nose goes down.
            p = between(kSwimming, kDiving, std::clamp((u - 0.45) / 0.55, 0.0, 1.0));
            p.phase = beats(n, 7) * u;
            p.amplitude *= 1 + 0.7 * std::sin(kPi * std::min(1.0, u / 0.5));
            p.finPhase = finBeats * u;
            break;
        }
        case M::Dive:
            p = fromBase(kDiving);
            p.phase = swimBeat * u;
            p.finPhase = finBeats * u;
            break;
        case M::DivePause:
            p = fromBase(kDiving);
            p.phase = swimBeat * u;
            p.finPhase = finBeats * u;
            p.amplitude = 1 - 0.7 * sin2(kPi * u);
            p.finBeat = 0.45 + 0.6 * sin2(kPi * u);
            break;
        case M::LevelOut:
            // The heading comes back by the same step every tick.
            p = fromBase(kDiving);
            p.pitch = -45 * (1 - u);
            p.phase = swimBeat * u;
            p.finPhase = finBeats * u;
            break;
        case M::GlideStroke:
        case M::SlantStroke: {
            // The stroke drives the fish while it shows its 5th to 10th
            // pictures; it glides on the others, the tail barely moving.
            const double stroke = std::clamp((u * n - 3.5) / 6.5, 0.0, 1.0);
            const double ramp = stroke - std::sin(2 * kPi * stroke) / (2 * kPi);
            p.amplitude = 0.35 + 0.9 * sin2(kPi * stroke);
            p.phase = 0.85 * ramp + 0.15 * u;
            if (motion == M::SlantStroke) p.pitch = 8;
            break;
        }
        case M::RiseSlant:
        case M::SinkSlant:
            p.pitch = 8 * (motion == M::RiseSlant ? smoothstep(u) : 1 - smoothstep(u));
            p.amplitude = 0.35 + 0.6 * sin2(kPi * u);
            break;
        case M::HorseRest:
            p.amplitude = 0.4;
            // Curls quickly and lets go slowly, so no two pictures of the rest match.
            p.curl = sin2(kPi * u) + 0.25 * std::sin(2 * kPi * u);
            p.finPhase = beats(n, 7) * u;
            break;
        case M::HorseLeanDown:
        case M::HorseLeanUp:
            p.pitch = (motion == M::HorseLeanDown ? -10 : 10) * sin2(kPi * u);
            p.finPhase = beats(n, 4) * u;
            break;
        case M::HorseSnick:
            p.mouth = std::pow(std::sin(kPi * u), 4);
            p.flare = 0.5 * sin2(kPi * u);
            p.yaw = 25 * sin2(kPi * u);
            break;
        case M::Bubbles:
            p.phase = beats(n, 20) * u;
            p.finPhase = u;
            break;
        case M::ToasterFlight:
            p.phase = u;
            break;
    }
    return p;
}

}  // namespace

const std::vector<Run>& aquariumRuns() { return kRuns; }

std::vector<int> runFrames(const Run& run) {
    std::vector<int> frames;
    for (const FrameRange& r : run.frames)
        for (int f = r.first; f <= r.last; ++f) frames.push_back(f);
    return frames;
}

RunPosition runOf(int frameIndex) {
    for (const Run& run : kRuns) {
        int position = 0;
        for (const FrameRange& r : run.frames) {
            if (frameIndex >= r.first && frameIndex <= r.last) return {&run, position + frameIndex - r.first};
            position += r.last - r.first + 1;
        }
    }
    return {nullptr, 0};
}

Pose poseAt(const Run& run, int position) {
    const int count = static_cast<int>(runFrames(run).size());
    double u, n;
    if (run.play == Play::OneShot) {
        // Shown: 0 .. count-2; the next run's first picture stands at u = 1.
        n = count - 1;
        u = position < count - 1 ? position / n : (count - 1.5) / n;
    } else {
        n = run.shownInLoop > 0 ? run.shownInLoop : count;
        u = position < n ? position / n : (n - 0.5) / n;
        if (count == 1) u = 0.5;  // a lone spare picture: the middle of its motion
    }
    Pose p = motionPose(run.motion, u, n);
    // The tall disc of C glides more than it swims: its beat is shallow everywhere.
    const bool gliding = run.motion == Motion::GlideStroke || run.motion == Motion::SlantStroke ||
                         run.motion == Motion::RiseSlant || run.motion == Motion::SinkSlant;
    if (run.creature == Creature::C && !gliding) p.amplitude *= 0.35;
    return p;
}

std::string aquariumResourceName(int frameIndex) {
    for (const NameRun& r : kNameRuns) {
        if (frameIndex < r.firstIndex || frameIndex > r.lastIndex) continue;
        char number[16];
        std::snprintf(number, sizeof number, "%0*d", r.digits, r.firstNumber + frameIndex - r.firstIndex);
        return std::string(r.prefix) + number;
    }
    return {};
}

}  // namespace lumora_art::aquarium
