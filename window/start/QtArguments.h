#pragma once

// The command line given to Qt: the program's own name alone. The programs take no options, and
// Qt's own (-reverse, -qwindowgeometry, -qwindowtitle, -platform ...) must not act either.
class QtArguments {
  public:
    QtArguments(int argc, char** argv);
    QtArguments(const QtArguments&) = delete;
    QtArguments& operator=(const QtArguments&) = delete;

    // Qt keeps references to both for the application object's lifetime.
    int& Count() { return count_; }
    char** Values() { return values_; }

  private:
    int count_;
    char* values_[2];
};
