#pragma once
// A small HTTP server on 127.0.0.1 (a port of the system's choice) for tests that download: it
// answers GET requests with the bodies put in it, 404 for any other path, and keeps the requests it
// saw. A stalled path is accepted and never answered. It stops when the object goes.
#include <arpa/inet.h>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace loopback_http {

class Server {
public:
    Server()
    {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(listener_, reinterpret_cast<sockaddr*>(&address), length) == 0 && listen(listener_, 16) == 0 &&
            getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~Server()
    {
        shutdown(listener_, SHUT_RDWR); // ends the waiting accept
        thread_.join();
        close(listener_);
        for (int stalled : stalled_)
            close(stalled);
    }
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // "http://127.0.0.1:port" followed by the path.
    std::string Address(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    void Put(const std::string& path, std::string body, int status = 200)
    {
        std::lock_guard lock(mutex_);
        answers_[path] = {status, std::move(body)};
    }
    void Stall(const std::string& path) { Put(path, {}, 0); }
    std::vector<std::string> Requests() const
    {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    struct Answer {
        int status;
        std::string body;
    };

    void Serve()
    {
        for (int client; (client = accept(listener_, nullptr, nullptr)) >= 0;) {
            std::string request;
            char buffer[1024];
            for (ssize_t n;
                 request.find("\r\n\r\n") == std::string::npos && (n = recv(client, buffer, sizeof buffer, 0)) > 0;)
                request.append(buffer, static_cast<size_t>(n));
            const size_t start = request.find(' ') + 1;
            const std::string path = request.substr(start, request.find(' ', start) - start);
            Answer answer{404, "absent"};
            {
                std::lock_guard lock(mutex_);
                requests_.push_back(path);
                if (auto found = answers_.find(path); found != answers_.end())
                    answer = found->second;
            }
            if (answer.status == 0) {
                stalled_.push_back(client);
                continue;
            }
            const std::string reply = "HTTP/1.1 " + std::to_string(answer.status) +
                " X\r\nContent-Length: " + std::to_string(answer.body.size()) + "\r\nConnection: close\r\n\r\n" +
                answer.body;
            for (size_t sent = 0; sent < reply.size();) {
                const ssize_t n = send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
                if (n <= 0)
                    break;
                sent += static_cast<size_t>(n);
            }
            close(client);
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::map<std::string, Answer> answers_;
    std::vector<std::string> requests_;
    std::vector<int> stalled_; // only the server's thread touches them until it has ended
};

} // namespace loopback_http
