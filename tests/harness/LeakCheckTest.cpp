// The leak check of the sanitizer build must survive what Qt's plugins do to
// it. GCC 12's LeakSanitizer, when it follows a thread's data in a module
// loaded at run time, takes a block that starts 16 bytes past a page for one
// with an old C library's header in front, and reads from that "header" a
// range that is no memory at all: the check dies ("Tracer caught signal 11").
// scripts/sanitizers.sh turns that guess off (intercept_tls_get_addr=0);
// what such a block holds is still found, through the thread's own data.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <semaphore>
#include <thread>

#include "support/ProgramaFixture.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

TEST(LeakCheck, SurvivesAThreadsModuleBlockJustPastAPageStart) {
#if !defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "only the sanitizer build checks for leaks";
#else
  void* modulo = ::dlopen(TARVEL_TLS_MODULE, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(modulo, nullptr) << ::dlerror();
  const auto bloco = reinterpret_cast<void** (*)()>(::dlsym(modulo, "BlocoDaThread"));
  ASSERT_NE(bloco, nullptr);
  // Each thread's block comes from the heap, after the one before it; one
  // thread after another until a block lands there, and the check runs while
  // that thread is alive.
  bool verificado = false;
  const auto prazo = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPrazoMs);
  while (!verificado && std::chrono::steady_clock::now() < prazo) {
    std::binary_semaphore pronto(0);
    std::binary_semaphore fim(0);
    std::uintptr_t endereco = 0;
    std::thread thread([&] {
      void** dados = bloco();
      dados[0] = new char[1000];  // held there alone
      endereco = reinterpret_cast<std::uintptr_t>(dados);
      pronto.release();
      fim.acquire();
      delete[] static_cast<char*>(dados[0]);
    });
    pronto.acquire();
    if (endereco % 4096 == 16) {
      EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "what the block holds is no leak";
      verificado = true;
    }
    fim.release();
    thread.join();
  }
  EXPECT_TRUE(verificado) << "no thread's block landed 16 bytes past a page start";
#endif
}
