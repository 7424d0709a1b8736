#include "tests/support/MessageBoxScript.h"

#include "components/msgbox/QoraMsgBoxInterface.h"
#include "platform/com/Registry.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>
#include <stdexcept>

namespace qv::test {

MessageBoxScript::MessageBoxScript() {
    m_path = QFileInfo(QDir(TestLibraryDir()).filePath(QStringLiteral("vkNoticeScript.so"))).canonicalFilePath();
    if (m_path.isEmpty()) throw std::runtime_error("vkNoticeScript.so is not built");
    m_previous = qv::com::LibraryOfClass(vkNotice::CLSID_QoraMsgBox);
    if (QFileInfo(m_previous).canonicalFilePath() == m_path) m_previous.clear();

    // Our own reference keeps the library, and with it the state, loaded
    // however often the code under test creates and releases boxes.
    m_handle = dlopen(QFile::encodeName(m_path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) throw std::runtime_error(std::string("cannot load vkNoticeScript.so: ") + dlerror());
    auto state = reinterpret_cast<VkNoticeScriptStateFn>(dlsym(m_handle, "vkNoticeScriptState"));
    if (!state) {
        dlclose(m_handle);
        throw std::runtime_error("vkNoticeScript.so has no vkNoticeScriptState");
    }
    m_state = state();
    clear();
    // No box may stand while the program holds the write lock: a question
    // is asked before the write begins, a message kept for its end.
    m_state->underWriteLock = [](const MessageBoxCall& box) {
        ADD_FAILURE() << "a box shown while the program holds the database's write lock (style " << box.style
                      << "): " << box.message.toStdString();
    };
    if (qv::Failed(qv::com::RegisterLibrary(m_path))) {
        dlclose(m_handle);
        throw std::runtime_error("cannot register vkNoticeScript.so: " + qv::com::LastCreateError().toStdString());
    }
}

MessageBoxScript::~MessageBoxScript() {
    m_state->underWriteLock = nullptr;
    qv::com::UnregisterLibrary(m_path);
    if (!m_previous.isEmpty()) qv::com::RegisterLibrary(m_previous);
    dlclose(m_handle);
}

MessageBoxScript& MessageBoxScript::answer(std::int32_t result) {
    m_state->answers.push_back(result);
    return *this;
}

MessageBoxScript& MessageBoxScript::whileShown(std::function<void(const MessageBoxCall&)> step) {
    m_state->whileShown = std::move(step);
    return *this;
}

std::vector<MessageBoxCall> MessageBoxScript::calls() const {
    return m_state->calls;
}

int MessageBoxScript::pendingAnswers() const {
    return static_cast<int>(m_state->answers.size());
}

void MessageBoxScript::clear() {
    m_state->calls.clear();
    m_state->answers.clear();
    m_state->whileShown = nullptr;
}

} // namespace qv::test
