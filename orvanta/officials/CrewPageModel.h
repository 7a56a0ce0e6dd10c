#pragma once

#include "CrewPage.h"
#include "PageModel.h"

#include <QString>

namespace orvanta {

// The document of one open crew page, with its loading and failure
// state. Loads are numbered: only the newest one publishes, so a page
// moved to another crew never shows the previous crew's answer.
class CrewPageModel : public PageModel<CrewPage>
{
    Q_OBJECT

public:
    explicit CrewPageModel(QObject *parent = nullptr);

    static constexpr double timeoutSeconds = 15.0;

    // Fetches the crew unless that document is already held and force is
    // false. The page already shown stays up while it runs.
    void load(const QString &league, const QString &slug, bool force);

    // "/officials/<league>/<slug>", both parts percent-encoded.
    static QString requestPath(const QString &league, const QString &slug);

protected:
    PageLoadFailure describeFailure(std::exception_ptr error) const override;
};

} // namespace orvanta
