/*
 * Aguarda lets QTest::qWaitFor poll with the program's events processed. AguardaParado polls every
 * 10 ms without processing any, so the program stays held. Both give up after kPrazoMs.
 */
#include "support/Aguarda.h"

#include <QDeadlineTimer>
#include <QTest>
#include <chrono>
#include <thread>

bool Aguarda(const std::function<bool()>& pronto) { return QTest::qWaitFor(pronto, kPrazoMs); }

bool AguardaParado(const std::function<bool()>& pronto) {
  const QDeadlineTimer limite(kPrazoMs);
  while (!pronto()) {
    if (limite.hasExpired()) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}
