/*
 * Turns system error numbers and file kinds into Portuguese reasons. A fixed table covers the
 * expected errors and the system's own text covers the rest. Two helpers add the wording for the
 * kind of file found and for the working folder of a start.
 */
#include "platform/Reasons.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

// One table entry: an errno value and its reason.
struct Motivo {
  int erro;
  const char* texto;
};

// The faults a file or a program start meets here. The system's texts follow
// its locale, which is English more often than not.
constexpr Motivo kMotivos[] = {
    {ENOENT, "arquivo não encontrado"},
    {EACCES, "permissão negada"},
    {EPERM, "operação não permitida"},
    {EISDIR, "é uma pasta"},
    {ENOTDIR, "uma parte do caminho não é uma pasta"},
    {ELOOP, "links simbólicos demais no caminho (um laço)"},
    {ENAMETOOLONG, "nome longo demais"},
    {ENOEXEC, "formato de programa inválido"},
    {ETXTBSY, "o arquivo está sendo gravado por outro programa"},
    {ENXIO, "dispositivo ou FIFO sem ninguém do outro lado"},
    {ENODEV, "dispositivo inexistente"},
    {ENOSPC, "não há espaço livre no disco"},
    {EDQUOT, "a cota de disco foi excedida"},
    {EFBIG, "arquivo grande demais"},
    {EROFS, "sistema de arquivos somente para leitura"},
    {EBUSY, "recurso ocupado"},
    {EIO, "erro de entrada e saída"},
    {ENOMEM, "memória insuficiente"},
    {EAGAIN, "recursos do sistema esgotados por ora"},
    {EMFILE, "arquivos abertos demais"},
    {ENFILE, "arquivos abertos demais no sistema"},
};

}  // namespace

std::string ReasonOf(int error) {
  for (const Motivo& m : kMotivos) {
    if (m.erro == error) return m.texto;
  }
  // An error that is not in the table falls back to strerror, in the system's language.
  return std::strerror(error);
}

std::string ReasonOfKind(mode_t mode) {
  // A link can appear here only in a mode read with lstat.
  if (S_ISDIR(mode)) return ReasonOf(EISDIR);
  if (S_ISFIFO(mode)) return "é um FIFO (pipe nomeado)";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "é um dispositivo";
  if (S_ISSOCK(mode)) return "é um socket";
  if (S_ISLNK(mode)) return "é um link simbólico";
  return "não é um arquivo comum";
}

std::string ReasonOfWorkingFolder(const std::string& folder, int error) {
  // A missing folder gets its own wording. Any other error is quoted inside the general wording;
  // EACCES, for example, adds the table's reason in parentheses.
  if (error == ENOENT) return "a pasta \"" + folder + "\" não foi encontrada";
  return "não foi possível entrar na pasta \"" + folder + "\" (" + ReasonOf(error) + ")";
}

}  // namespace platform
