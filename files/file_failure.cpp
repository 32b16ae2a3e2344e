// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_failure.h"

#include <sys/stat.h>

#include <cerrno>
#include <system_error>

#include "core/utf.h"

// Turns errno values and file modes into Japanese wording for the user. fileFailure gives a whole
// sentence as a Failure, with related errnos sharing one. reasonOfError and reasonOfKind give
// fragments without a full stop, because pathProblem puts the path before them and adds the
// closing 。 itself.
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
    default: return Failure(u"デバイス I/O エラーです。");
  }
}

std::u16string reasonOfError(int error) {
  switch (error) {
    case ENOENT: return u"見つかりません";
    case ENOTDIR: return u"途中にﾌｫﾙﾀﾞでないものがあります";
    case EACCES:
    case EPERM: return u"アクセス権がありません";
    case EROFS: return u"読み取り専用の場所です";
    case EISDIR: return u"ﾌｫﾙﾀﾞです";
    case ENXIO: return u"ｿｹｯﾄかﾃﾞﾊﾞｲｽです";
    // With O_NOFOLLOW, open gives ELOOP when the last name is a link, hence a narrower wording
    // than in fileFailure.
    case ELOOP: return u"ｼﾝﾎﾞﾘｯｸ ﾘﾝｸです";
    case ENAMETOOLONG: return u"名前が長すぎます";
    case ENOSPC:
    case EDQUOT: return u"ディスクがいっぱいです";
    default: return fromUtf8(std::system_category().message(error));
  }
}

std::u16string reasonOfKind(mode_t mode) {
  if (S_ISDIR(mode)) return u"ﾌｫﾙﾀﾞです";
  if (S_ISFIFO(mode)) return u"名前付きﾊﾟｲﾌﾟです";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return u"ﾃﾞﾊﾞｲｽです";
  if (S_ISSOCK(mode)) return u"ｿｹｯﾄです";
  // Matches only a mode taken without following links, as lstat does; stat reports the link's
  // target instead.
  if (S_ISLNK(mode)) return u"ｼﾝﾎﾞﾘｯｸ ﾘﾝｸです";
  // Worded for a caller that wanted a folder.
  if (S_ISREG(mode)) return u"ﾌｫﾙﾀﾞではなくﾌｧｲﾙです";
  return u"ﾌｧｲﾙでもﾌｫﾙﾀﾞでもありません";
}

std::u16string pathProblem(const std::string& path, const std::u16string& reason) {
  return fromUtf8(path) + u"：" + reason + u"。";
}
