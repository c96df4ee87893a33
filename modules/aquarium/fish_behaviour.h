// SPDX-License-Identifier: MIT
#pragma once

// One tick of one live creature, chosen by its kind. Each takes the slot
// index in `fishdata`.
namespace aquarium {

void FISH_stepA(int slot);
void FISH_stepB(int slot);
void FISH_stepC(int slot);
void FISH_stepD(int slot);
void FISH_stepE(int slot);
void FISH_stepF(int slot);
void FISH_stepG(int slot);
void FISH_stepH(int slot);
void FISH_stepX(int slot);
void FISH_stepSHARK(int slot);
void FISH_stepMANTA(int slot);
void FISH_stepBUBLLE(int slot);
void FISH_stepTOASTER(int slot);

using Behaviour = void (*)(int slot);

// The behaviour of a kind 0 ... 12.
Behaviour behaviourFor(int kind);

}  // namespace aquarium
