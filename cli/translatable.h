#pragma once
// Marks a text for lupdate, which collects it into translations/*.ts in the translation
// context `scope`: Qt's own macro, for code built without Qt. The text is looked up in that
// context where it is shown (make_messages.cpp).
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif
