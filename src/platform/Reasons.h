#pragma once

#include <sys/types.h>

#include <string>

namespace platform {

// Why a file or a program could not be used, in Portuguese, to follow the
// file's name in a message. Every failure the user is told about takes its
// reason from here, so that the same fault reads the same everywhere.

// The reason for a system error number; the system's own text for one
// nobody is expected to meet.
std::string ReasonOf(int error);

// What stands where a plain file was wanted, from its stat mode.
std::string ReasonOfKind(mode_t mode);

// Why a program could not be started in `folder`, the folder it was to run
// in, from the error of the change into it.
std::string ReasonOfWorkingFolder(const std::string& folder, int error);

// Reasons that no error number tells apart.
inline constexpr const char* kNotExecutable = "o arquivo não tem permissão de execução";
inline constexpr const char* kInterpreterMissing =
    "o interpretador que o arquivo pede não foi encontrado";
inline constexpr const char* kSeveralNames = "o arquivo tem mais de um nome (link físico)";

}  // namespace platform
