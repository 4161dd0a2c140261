// Appended to the module's script (--post-js), inside its factory: the
// page's one entry, _pertrak_work_out, over the C++ entry _pertrak_answer.
// The C++ entry catches every exception, but a trap in WebAssembly (an
// integer divided by zero, a memory access out of bounds, the engine's
// stack exhausted) is no C++ exception: it leaves the module as a
// RuntimeError or RangeError, past every C++ catch and every destructor.
// Here it becomes an error answer like any other, and the module's stack
// pointer goes back to where the request found it, so that the next
// request runs on a sound stack. What the failed request had allocated
// stays allocated.
Module['_pertrak_work_out'] = function (request) {
  var sp = stackSave();
  try {
    return Module['_pertrak_answer'](request);
  } catch (e) {
    stackRestore(sp);
    var reason = e && e.message ? String(e.message) : String(e);
    var text = JSON.stringify({
      ok: false, kind: 'geometry', field: '', message: 'the calculation failed (' + reason.slice(0, 80) + ')',
      detail: '',
    });
    var size = lengthBytesUTF8(text) + 1;
    var answer = _malloc(size);
    if (answer) stringToUTF8(text, answer, size);
    return answer;
  }
};
