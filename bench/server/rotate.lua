-- wrk script: every request is the next line of a file of pre-signed bodies ("OPERATION<TAB>BODY"),
-- each thread starting at its own place; at the end, one JSON line with the figures run.sh reports.
-- Run as: wrk ... -s rotate.lua URL -- FILE
local threads = 0

function setup(thread)
    threads = threads + 1
    thread:set("index", threads)
end

function init(args)
    local headers = { ["Content-Type"] = "application/x-www-form-urlencoded" }
    lines = {}
    for text in io.lines(args[1]) do
        local op, body = text:match("^([^\t]+)\t(.*)$")
        if op then
            lines[#lines + 1] = wrk.format("POST", "/webservice11.asmx/" .. op, headers, body)
        end
    end
    if #lines == 0 then
        error("no request lines in " .. tostring(args[1]))
    end
    -- Threads start spread over the file, so no two send the same device's requests in step.
    at = math.floor((index - 1) * #lines / 16) % #lines
end

function request()
    at = at % #lines + 1
    return lines[at]
end

function done(summary, latency, requests)
    local e = summary.errors
    io.write(string.format(
        '{"requests":%d,"seconds":%.3f,"connect":%d,"read":%d,"write":%d,"status":%d,"timeout":%d,' ..
        '"p50_ms":%.3f,"p99_ms":%.3f,"max_ms":%.3f}\n',
        summary.requests, summary.duration / 1e6, e.connect, e.read, e.write, e.status, e.timeout,
        latency:percentile(50) / 1000, latency:percentile(99) / 1000, latency.max / 1000))
end
