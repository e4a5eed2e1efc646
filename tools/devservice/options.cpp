#include "tools/devservice/options.h"

namespace devservice {

namespace {

int toPort(const std::string &name, const std::string &value)
{
    size_t used = 0;
    int port = -1;
    try {
        port = std::stoi(value, &used);
    } catch (const std::exception &) {
    }
    if (used != value.size() || port < 0 || port > 65535)
        throw std::invalid_argument(name + " needs a port number, not \"" + value + "\"");
    return port;
}

int toCount(const std::string &name, const std::string &value)
{
    size_t used = 0;
    int n = -1;
    try {
        n = std::stoi(value, &used);
    } catch (const std::exception &) {
    }
    if (used != value.size() || n < 0)
        throw std::invalid_argument(name + " needs a whole number, not \"" + value + "\"");
    return n;
}

} // namespace

Options Options::parse(const std::vector<std::string> &args)
{
    Options o;
    o.dataDir = DEVSERVICE_DATA_DIR;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string &a = args[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= args.size())
                throw std::invalid_argument(a + " needs a value");
            return args[++i];
        };
        if (a == "--http-port")
            o.httpPort = toPort(a, value());
        else if (a == "--https-port")
            o.httpsPort = toPort(a, value());
        else if (a == "--data")
            o.dataDir = value();
        else if (a == "--media-profile") {
            o.mediaProfile = value();
            if (o.mediaProfile != "tiny" && o.mediaProfile != "demo")
                throw std::invalid_argument("--media-profile is tiny or demo");
        } else if (a == "--media-cache")
            o.mediaCache = value();
        else if (a == "--seed-userdata")
            o.seedUserData = value();
        else if (a == "--keep-state")
            o.keepState = value();
        else if (a == "--ready-file")
            o.readyFile = value();
        else if (a == "--tz")
            o.tz = value();
        else if (a == "--clock-offset") {
            const std::string v = value();
            size_t used = 0;
            try {
                o.clockOffset = std::stod(v, &used);
            } catch (const std::exception &) {
            }
            if (used != v.size())
                throw std::invalid_argument("--clock-offset needs seconds, not \"" + v + "\"");
        } else if (a == "--escape-unicode")
            o.escapeUnicode = true;
        else if (a == "--auto-qr")
            o.autoQr = toCount(a, value());
        else if (a == "--auto-pay")
            o.autoPay = toCount(a, value());
        else if (a == "--lax-signatures")
            o.laxSignatures = true;
        else if (a == "--road") {
            o.road = value();
            if (o.road != "direct" && o.road != "cache" && o.road != "proxy")
                throw std::invalid_argument("--road is direct, cache or proxy");
        } else
            throw std::invalid_argument("unknown option " + a);
    }
    return o;
}

std::string Options::usage()
{
    return "usage: orva-devservice [--http-port N] [--https-port N] [--data DIR]\n"
           "  [--media-profile tiny|demo] [--media-cache DIR] [--seed-userdata DIR] [--keep-state FILE]\n"
           "  [--ready-file PATH] [--tz ZONE] [--clock-offset S] [--escape-unicode]\n"
           "  [--auto-qr N] [--auto-pay S] [--lax-signatures] [--road direct|cache|proxy]\n";
}

} // namespace devservice
