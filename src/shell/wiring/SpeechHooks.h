#pragma once
// Lends the module's voice to the system register, which may also run without a main window.

#include "admin/register/RegisterHooks.h"
#include "output/speech/Speech.h"

namespace orvand {

inline void setSpeechHooks(RegisterHooks& hooks, Speech& speech)
{
    hooks.voices = std::bind_front(&Speech::voices, &speech);
    hooks.say = std::bind_front(&Speech::say, &speech);
    hooks.SAPI4Available = std::bind_front(&Speech::SAPI4Available, &speech);
    hooks.SAPI51Available = std::bind_front(&Speech::SAPI51Available, &speech);
}

} // namespace orvand
