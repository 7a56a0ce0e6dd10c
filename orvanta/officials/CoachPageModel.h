#pragma once

#include "CoachPage.h"
#include "PageModel.h"

#include <QString>

namespace orvanta {

// The document of one open coach page, with its loading and failure
// state. Loads are numbered: only the newest one publishes, so a page
// moved to another coach never shows the previous coach's answer.
class CoachPageModel : public PageModel<CoachPage>
{
    Q_OBJECT

public:
    explicit CoachPageModel(QObject *parent = nullptr);

    static constexpr double timeoutSeconds = 15.0;

    // Fetches the coach unless that document is already held and force is
    // false. The page already shown stays up while it runs.
    void load(const QString &league, const QString &key, bool force);

    // "/coach/<league>/<key>", both parts percent-encoded.
    static QString requestPath(const QString &league, const QString &key);

protected:
    PageLoadFailure describeFailure(std::exception_ptr error) const override;
};

} // namespace orvanta
