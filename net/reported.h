#pragma once
#include <exception>
#include <new>
#include <string>

#include "core/failure.h"
#include "core/messages.h"

// Runs body under the routine's one failure handler: whatever escapes it is shown with "(in routine)".
template <typename Body>
void runReported(App& app, const std::u16string& routine, Body body) {
  try {
    body();
  } catch (const Failure& f) {
    reportFailure(app, f, routine);
  } catch (const std::bad_alloc&) {
    reportFailure(app, Failure(7, u"メモリが不足しています。"), routine);
  } catch (const std::exception&) {
    reportFailure(app, Failure(u"予期しないエラーが発生しました。"), routine);
  }
}
