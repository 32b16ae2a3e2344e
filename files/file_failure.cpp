/*
 * Sorts errno values into a few user messages, returning the Failure rather than throwing it.
 */
#include "files/file_failure.h"

#include <cerrno>

Failure fileFailure(int error, FileAccess access) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return Failure(access == FileAccess::Read ? u"ファイルが見つかりません。" : u"パスが見つかりません。");
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY: return Failure(u"パス/ファイル アクセス エラーです。");
    case ENAMETOOLONG:
    case ELOOP:
    case EINVAL: return Failure(u"ファイル名が正しくありません。");
    case ENOSPC:
    case EDQUOT: return Failure(u"ディスクがいっぱいです。");
    case EMFILE:
    case ENFILE: return Failure(u"開いているファイルが多すぎます。");
    // Codes not listed above, EIO and 0 among them, get this general device error.
    default: return Failure(u"デバイス I/O エラーです。");
  }
}
