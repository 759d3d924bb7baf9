#pragma once

#include <functional>

// How long a test waits for what it awaits before it calls it a hang: ample
// on the busiest machine and under the sanitizers. Every wait ends as soon as
// what it awaits has happened.
inline constexpr int kPrazoMs = 60'000;

// Waits until `pronto` holds, with the program's events running. Ends as soon
// as it holds; false only after the watchdog's minute, a hang.
bool Aguarda(const std::function<bool()>& pronto);

// The same with the program held, so that what happens meanwhile is another
// program's doing (the window manager's), not yet answered.
bool AguardaParado(const std::function<bool()>& pronto);
