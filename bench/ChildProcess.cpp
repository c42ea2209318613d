#include "ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <vector>

ChildProcess::ChildProcess(const std::string& program, bool showOutput, const std::vector<std::string>& arguments)
    : m_program(program)
{
    // Made before fork(): the child only calls what is safe there.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    m_started = Clock::now();
    m_pid = fork();
    if (m_pid < 0)
        throw std::runtime_error("cannot start " + program);
    if (m_pid == 0) {
        if (!showOutput) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        execv(program.c_str(), argv.data());
        _exit(127);
    }
}

bool ChildProcess::exited()
{
    int status = 0;
    if (!m_reaped && waitpid(m_pid, &status, WNOHANG) == m_pid)
        m_reaped = true;
    return m_reaped;
}

ChildProcess::~ChildProcess()
{
    if (m_reaped)
        return;
    kill(m_pid, SIGTERM);
    int status = 0;
    waitpid(m_pid, &status, 0);
}
