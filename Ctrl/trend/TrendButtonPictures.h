#pragma once
// The trend view's button pictures, drawn: fit Y, fit X, fit all, loop zoom, magnify and reduce
// by 5 and 2, re-derive the Y scales and curve assignment, by the button's name.

#include <QIcon>
#include <QString>

namespace qv {

QIcon TrendButtonPicture(const QString& name);

}  // namespace qv
