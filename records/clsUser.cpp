/*
 * Maps tb_sys_user rows to clsUser objects and keeps passwords only as hashes. The setter and the
 * by-name SetField both hash through PasswordHash, and VerifyPassword compares against the stored
 * hash. IsNameFree queries the table directly and touches no object.
 */
#include "records/clsUser.h"
#include "platform/security/PasswordHash.h"
#include "records/RecordSupport.h"

namespace records {

namespace {

const RecordLayout kLayout("clsUser", "tb_sys_user", {
    {"dtmLastLogiDate", PropType::String, 1},
    {"ID", PropType::Long, 0},
    {"strCode", PropType::String, 2},
    {"strName", PropType::String, 3},
    {"strPassword", PropType::String, 4},
    {"strRemark", PropType::String, 5},
});

} // namespace

clsUser::clsUser() : RecordBase(kLayout) {}

void clsUser::setStrPassword(const QString& password)
{
    // The slot receives the hash, so a later strPassword() returns the hash and not the text that
    // was passed in.
    setStrAt(c_strPassword, qsecurity::PasswordHash::Hash(password));
}

bool clsUser::IsNameFree(const QString& name, std::int32_t ignoreId)
{
    // The name is trimmed before binding. ID<>? lets a user keep its own name: renaming user 7
    // with ignoreId 7 does not clash with its own row.
    const auto rs = Db().CreaRS(QStringLiteral("Select ID From tb_sys_user Where ID<>? And strName=?"), vkStore::WwForwardReadOnly,
                                {qv::Variant(ignoreId), qv::Variant(name.trimmed())});
    // A missing record set and an empty one both count as free.
    return !rs || rs->Eof();
}

bool clsUser::VerifyPassword(const QString& password) const
{
    return qsecurity::PasswordHash::Verify(password, strAt(c_strPassword));
}

void clsUser::SetField(const QString& name, const qv::Variant& value)
{
    // A strPassword written by name takes the hashing setter, so a password set by name is hashed
    // as well.
    if (Layout().indexOf(name) == c_strPassword) {
        setStrPassword(value.toTextOrEmpty());
        return;
    }
    RecordBase::SetField(name, value);
}

} // namespace records
