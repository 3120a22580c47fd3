// Another running copy of the game for tests: a child process that claims the save folder and
// holds it until this object goes.
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/io/save_folder_lock.hpp"

class other_instance {
public:
    explicit other_instance(const std::filesystem::path& folder) {
        int ready[2], done[2];
        if (::pipe(ready) != 0 || ::pipe(done) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(done[1]);
            engine::save_folder_lock::release();  // a new run: the parent's claim is not the child's
            const bool held = engine::save_folder_lock::claim(folder) == engine::save_folder_lock::state::held;
            char c = held ? 'h' : 'x';
            if (::write(ready[1], &c, 1) != 1) ::_exit(2);
            if (::read(done[0], &c, 1) < 0) ::_exit(3);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(done[0]);
        done_ = done[1];
        char c = 0;
        held_ = ::read(ready[0], &c, 1) == 1 && c == 'h';  // waits for the child's answer
        ::close(ready[0]);
    }
    ~other_instance() {
        if (done_ >= 0) ::close(done_);  // the child reads end of file and exits
        if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    }
    bool held() const { return held_; }

private:
    pid_t pid_ = -1;
    int done_ = -1;
    bool held_ = false;
};
