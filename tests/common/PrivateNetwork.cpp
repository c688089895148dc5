/*
 * Starts this test program again in a child process inside new mount and network namespaces and
 * reads the result from what the child prints. The remaining code runs inside that child.
 * PrivateNameService first checks that only "lo" exists, brings it up and binds a UDP socket on
 * port 53 that is never read. It then writes three files into a temporary folder and bind-mounts
 * each one over its /etc counterpart. The first failure stops the setup and is kept as text. The
 * count of mounts lets the destructor undo exactly those, and pointAtLoopback() rewrites the hosts
 * copy in place.
 */
#include "PrivateNetwork.h"

#include <juce_core/juce_core.h>

#include <arpa/inet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace privateNetwork
{
ChildRun runInOwnNetwork(const std::string& gtestFilter)
{
    const auto self = juce::File::getSpecialLocation(juce::File::currentExecutableFile).getFullPathName();
    // `timeout` ends a child that hangs. The shell says how the child ended
    // (128 + the signal's number when a signal killed it), which JUCE's
    // ChildProcess does not tell.
    const juce::StringArray command {
        "sh",
        "-c",
        "timeout --kill-after=10 300 unshare --mount --net --propagation private -- \"$@\"; "
        "echo \"[ child ended with $? ]\"",
        "sh",
        self,
        juce::String("--gtest_filter=") + gtestFilter.c_str(),
        "--gtest_also_run_disabled_tests"
    };
    ChildRun run;
    juce::ChildProcess child;
    // In the sh -c script, "sh" becomes $0, and the executable, the filter and the flag become
    // "$@", so paths that contain spaces pass through intact.
    if (! child.start(command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
    {
        run.output = "could not start: " + command.joinIntoString(" ").toStdString();
        return run;
    }
    run.output = child.readAllProcessOutput().toStdString();
    child.waitForProcessToFinish(60000);

    const std::string endMark = "[ child ended with ";
    // The last mark is the line the shell printed after the child ended. For example, "[ child
    // ended with 137 ]" gives 137 (128 + 9, a kill sent by timeout).
    const auto end = run.output.rfind(endMark);
    if (end != std::string::npos)
        run.exitCode = std::atoi(run.output.c_str() + end + endMark.size());
    run.ran = run.output.find("[ RUN      ]") != std::string::npos;
    run.skipped = run.output.find("[  SKIPPED ]") != std::string::npos;
    // Passing needs all three: a started test, exit status 0 and an OK line from gtest.
    run.passed = run.ran && run.exitCode == 0 && run.output.find("[       OK ]") != std::string::npos;
    return run;
}

bool isOwnNetwork()
{
    auto* interfaces = if_nameindex();
    if (interfaces == nullptr)
        return false;
    bool onlyLoopback = true;
    // The list ends at the entry whose index is 0.
    for (auto* i = interfaces; i->if_index != 0; ++i)
        if (std::strcmp(i->if_name, "lo") != 0)
            onlyLoopback = false;
    if_freenameindex(interfaces);
    return onlyLoopback;
}
} // namespace privateNetwork

namespace
{
bool writeFile(const std::string& path, const std::string& contents)
{
    // Rewritten in place: a bind mount holds on to the file, not its name.
    std::ofstream out(path, std::ios::trunc);
    out << contents;
    // The flush result tells whether the contents were actually written.
    return bool(out.flush());
}

bool bringLoopbackUp()
{
    const int socket = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (socket < 0)
        return false;
    ifreq request {};
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    // The flags are read first, so setting IFF_UP keeps the others. Any failed ioctl leaves up
    // false, and the socket is closed either way.
    bool up = ::ioctl(socket, SIOCGIFFLAGS, &request) == 0;
    request.ifr_flags = (short) (request.ifr_flags | IFF_UP);
    up = up && ::ioctl(socket, SIOCSIFFLAGS, &request) == 0;
    ::close(socket);
    return up;
}

// This order matches the contents and paths arrays in the constructor and the reverse-order
// unmounting in the destructor.
const char* const kOverlaidFiles[] = { "/etc/hosts", "/etc/resolv.conf", "/etc/nsswitch.conf" };
} // namespace

PrivateNameService::PrivateNameService()
{
    // Checked first, so nothing is ever mounted over /etc while the process shares the machine's
    // network.
    if (! privateNetwork::isOwnNetwork())
    {
        failure = "this process shares the machine's network";
        return;
    }
    if (! bringLoopbackUp())
    {
        failure = std::string("the loopback interface stays down: ") + std::strerror(errno);
        return;
    }

    // A name server that takes queries and never answers: bound, never read.
    silentServer = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(53);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(silentServer, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
    {
        failure = std::string("no name server on 127.0.0.1:53: ") + std::strerror(errno);
        return;
    }

    const auto folder = files.get().getFullPathName().toStdString() + "/";
    hostsPath = folder + "hosts";
    // With timeout:2 and attempts:1, a lookup gives up after about 2 s. The hosts line "files dns"
    // consults the hosts copy before the silent server.
    const std::string contents[] = { "127.0.0.1 localhost\n",
                                     "nameserver 127.0.0.1\noptions timeout:" + std::to_string(kLookupGivesUpSeconds)
                                         + " attempts:1\n",
                                     "passwd: files\ngroup: files\nhosts: files dns\n" };
    const std::string paths[] = { hostsPath, folder + "resolv.conf", folder + "nsswitch.conf" };
    for (int i = 0; i < 3; ++i)
    {
        if (! writeFile(paths[i], contents[i])
            || ::mount(paths[i].c_str(), kOverlaidFiles[i], nullptr, MS_BIND, nullptr) != 0)
        {
            failure = std::string("cannot lay a file over ") + kOverlaidFiles[i] + ": " + std::strerror(errno);
            return;
        }
        // This counts only the files actually mounted, so a failure part-way leaves the destructor
        // unmounting just those.
        ++mounted;
    }
}

PrivateNameService::~PrivateNameService()
{
    // MNT_DETACH detaches a mount even while files under it are still open.
    for (int i = mounted; --i >= 0;)
        ::umount2(kOverlaidFiles[i], MNT_DETACH);
    if (silentServer >= 0)
        ::close(silentServer);
}

void PrivateNameService::pointAtLoopback(const std::string& hostName)
{
    std::string contents = "127.0.0.1 localhost\n";
    if (! hostName.empty())
        contents += "127.0.0.1 " + hostName + "\n";
    // Written in place, so the mounted /etc/hosts shows the new contents at once.
    writeFile(hostsPath, contents);
}
