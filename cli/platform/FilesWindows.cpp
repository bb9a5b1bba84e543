/*
 * Does the file work through wide Windows calls and the C run-time, with paths converted from
 * UTF-8 on the way. Status comes from a handle in both forms, by path and by descriptor. A new
 * file is created as a handle, wrapped in a descriptor and then in a stream buffer, each layer
 * taking over the closing of the one below.
 */
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <ext/stdio_filebuf.h>

#include <cerrno>
#include <random>

#include "Files.h"
#include "Utf8.h"

namespace mirel::cli {
namespace {

// For the Windows calls, whose codes belong to the system category; failures of the C run-time are
// reported from errno in the generic category instead.
std::error_code LastError() { return {static_cast<int>(::GetLastError()), std::system_category()}; }

int DescriptorMode(LineEnds lineEnds) { return lineEnds == LineEnds::System ? _O_TEXT : _O_BINARY; }

std::ios::openmode StreamMode(LineEnds lineEnds) {
  return lineEnds == LineEnds::System ? std::ios::out : std::ios::out | std::ios::binary;
}

FileStatus StatusOfHandle(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION information{};
  // Pipes and character devices exist but are not regular, and their size and identity stay zero.
  if (::GetFileType(file) != FILE_TYPE_DISK || !::GetFileInformationByHandle(file, &information)) return {true, false, 0, {}};
  if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return {true, false, 0, {}};
  // Sizes and indexes come as two 32-bit halves, widened before the shift: high 1 and low 5 make
  // 4294967296 + 5 = 4294967301.
  return {true, true, (std::uint64_t{information.nFileSizeHigh} << 32) | information.nFileSizeLow,
          {information.dwVolumeSerialNumber, (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow}};
}

// Six letters and digits, different on each call.
std::string RandomSuffix() {
  static constexpr std::string_view kCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937_64 generator{std::random_device{}()};
  // Both bounds are included, hence the minus one: indexes 0 to 61 of 62 characters.
  std::uniform_int_distribution<std::size_t> pick(0, kCharacters.size() - 1);
  std::string suffix(6, ' ');
  for (char& c : suffix) c = kCharacters[pick(generator)];
  return suffix;
}

}  // namespace

std::filesystem::path NativePath(const std::string& path) { return WideFromUtf8(path); }

std::string Utf8Path(const std::filesystem::path& path) { return Utf8FromWide(path.native()); }

FileStatus StatusOf(const std::string& path) {
  // No access asked for: the attributes can be read of any file, and of a
  // folder with backup semantics.
  const HANDLE file = ::CreateFileW(WideFromUtf8(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  const FileStatus status = StatusOfHandle(file);
  ::CloseHandle(file);
  return status;
}

FileStatus StatusOf(int descriptor) {
  const auto file = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
  return file == INVALID_HANDLE_VALUE ? FileStatus{} : StatusOfHandle(file);
}

int OpenForReading(const std::string& path) {
  return _wopen(WideFromUtf8(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

int DuplicateStandardInput() {
  const int descriptor = _dup(_fileno(stdin));
  // In text mode the run-time would turn a carriage return and line feed into one line feed and
  // stop at Ctrl+Z, so the bytes would not match the input.
  if (descriptor >= 0) _setmode(descriptor, _O_BINARY);
  return descriptor;
}

void CloseDescriptor(int descriptor) { _close(descriptor); }

std::error_code ReadingError(const std::string& path) {
  const int descriptor = OpenForReading(path);
  if (descriptor < 0) return {errno, std::generic_category()};
  char byte = 0;
  const std::error_code error = _read(descriptor, &byte, 1) < 0 ? std::error_code(errno, std::generic_category())
                                                                : std::error_code();
  _close(descriptor);
  return error;
}

std::unique_ptr<std::filebuf> OpenForWriting(const std::string& path, LineEnds lineEnds, std::error_code& error) {
  auto file = std::make_unique<std::filebuf>();
  if (file->open(NativePath(path), StreamMode(lineEnds))) return file;
  error = {errno, std::generic_category()};
  return nullptr;
}

std::unique_ptr<std::filebuf> CreateUniqueFile(const std::string& prefix, LineEnds lineEnds, std::string& path,
                                               std::error_code& error) {
  // Shared for deletion, so that an interrupt can remove the file while it
  // is open (the C run-time's own open does not share it so).
  HANDLE file = INVALID_HANDLE_VALUE;
  // CREATE_NEW refuses a name in use, and only that failure is worth another suffix; a different
  // one ends the loop at once. After 100 taken names the error is that the file exists.
  for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
    path = prefix + RandomSuffix();
    file = ::CreateFileW(WideFromUtf8(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS) break;
  }
  if (file == INVALID_HANDLE_VALUE) {
    error = LastError();
    return nullptr;
  }
  // On success the descriptor owns the handle, so the later failure closes only the descriptor;
  // when this call fails, the handle is still ours to close.
  const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_WRONLY | DescriptorMode(lineEnds));
  if (descriptor < 0) {
    error = {errno, std::generic_category()};
    ::CloseHandle(file);
    RemoveFile(path);
    return nullptr;
  }
  // The buffer closes the descriptor, and with it the handle.
  auto buffer = std::make_unique<__gnu_cxx::stdio_filebuf<char>>(descriptor, StreamMode(lineEnds));
  if (buffer->is_open()) return buffer;
  error = {errno, std::generic_category()};
  _close(descriptor);
  RemoveFile(path);
  return nullptr;
}

std::error_code RenameReplacing(const std::string& from, const std::string& to) {
  // Without the flag the move fails when the target exists.
  return ::MoveFileExW(WideFromUtf8(from).c_str(), WideFromUtf8(to).c_str(), MOVEFILE_REPLACE_EXISTING)
             ? std::error_code()
             : LastError();
}

void RemoveFile(const std::string& path) { ::DeleteFileW(WideFromUtf8(path).c_str()); }

void SetLineEnds(std::FILE* stream, LineEnds lineEnds) {
  // What is still buffered was written under the old mode and must leave before the mode changes.
  std::fflush(stream);
  _setmode(_fileno(stream), DescriptorMode(lineEnds));
}

}  // namespace mirel::cli
