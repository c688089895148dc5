#include "ModeTable.h"

// clang-format off
const ModeInfo modeTable[kNumModes] = {
    { "Head 1",                 { 1.0f, 0.0f, 0.0f },    false },
    { "Head 2",                 { 0.0f, 1.0f, 0.0f },    false },
    { "Head 3",                 { 0.0f, 0.0f, 1.0f },    false },
    { "Heads 2 & 3",            { 0.0f, 0.5f, 0.5f },    false },
    { "Head 1 & Reverb",        { 1.0f, 0.0f, 0.0f },    true },
    { "Head 2 & Reverb",        { 0.0f, 1.0f, 0.0f },    true },
    { "Head 3 & Reverb",        { 0.0f, 0.0f, 1.0f },    true },
    { "Heads 1, 2 & Reverb",    { 0.5f, 0.5f, 0.0f },    true },
    { "Heads 2, 3 & Reverb",    { 0.0f, 0.5f, 0.5f },    true },
    { "Heads 1, 3 & Reverb",    { 0.5f, 0.0f, 0.5f },    true },
    { "Heads 1, 2, 3 & Reverb", { 0.35f, 0.35f, 0.35f }, true },
    { "Reverb Only",            { 0.0f, 0.0f, 0.0f },    true },
};
// clang-format on
