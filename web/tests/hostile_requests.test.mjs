// Hostile requests through the WebAssembly module under node: each one
// gets an answer, an error answer, in valid UTF-8 JSON, with whatever it
// quotes of the request cut short and escaped; and the module answers a
// good request afterwards exactly as it did before.
//   PERTRAK_SITE=build-web/site node --test web/tests/hostile_requests.test.mjs
import { test, before } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';
import { fittingsOf } from './catalogue.mjs';

const SITE = resolve(process.env.PERTRAK_SITE ?? 'build-web/site');
let m, R, T, GOOD, GENERAL_GOOD, RECTANGULAR_FIELDS;

before(async () => {
  const createPertrak = createRequire(import.meta.url)(join(SITE, 'pertrak.js'));
  m = await createPertrak({ wasmBinary: readFileSync(join(SITE, 'pertrak.wasm')) });
  const { startUp, sections } = fittingsOf(JSON.parse(send('{"action":"catalogue"}').text));
  // The fittings as a request names them, quoted.
  [R, T] = [JSON.stringify(startUp), JSON.stringify(sections)];
  GOOD = JSON.stringify({ fitting: startUp, parameters: { H: '300', S: '0.5', A1: '400', B1: '500',
    A2: '200', B2: '250', A3: '20', B3: '10' }, options: { pieces: 2 }, files: true });
  GENERAL_GOOD = JSON.stringify({ fitting: sections, parameters: { bottom: '600x500', top: 'd300', A3: '60',
    B3: '-40', H: '400', S: '1', divisions: '12' } });
  RECTANGULAR_FIELDS = '"parameters":{"H":"300","S":"0.5","A1":"400","B1":"500","A2":"200","B2":"250","A3":"20","B3":"10"}';
});

const bytesOf = (text) => (typeof text === 'string' ? new TextEncoder().encode(text) : text);

// Sends the request's bytes as they are (not re-encoded, so that bytes
// that are not UTF-8 reach the module) and returns the answer's text,
// which must be UTF-8; a trap is returned as such.
function send(request) {
  const bytes = bytesOf(request);
  const input = m._malloc(bytes.length + 1);
  m.HEAPU8.set(bytes, input);
  m.HEAPU8[input + bytes.length] = 0;
  let output;
  try {
    output = m._pertrak_work_out(input);
  } catch (e) {
    return { trap: `${e.constructor.name}: ${e.message}` };
  } finally {
    m._free(input);
  }
  let end = output;
  while (m.HEAPU8[end] !== 0) ++end;
  const raw = m.HEAPU8.slice(output, end);
  m._pertrak_free(output);
  return { text: new TextDecoder('utf-8', { fatal: true }).decode(raw) };
}

const nested = (levels, open, inner, close) => open.repeat(levels) + inner + close.repeat(levels);
const DEEP = 100000;
const deepArray = nested(DEEP, '[', '1', ']');
const deepObject = nested(DEEP, '{"a":', '1', '}');

const JOB_FIELDS = '"fields":{"H":"300","S":"0.5","A1":"400","B1":"500","A2":"200","B2":"250","A3":"20","B3":"10"}';
const job = (rest) => `{"format":"pertrak-job",${JOB_FIELDS},${rest}}`;
const readJob = (text) => JSON.stringify({ action: 'read_job', text });
const concat = (...parts) => {
  const list = parts.map(bytesOf);
  const out = new Uint8Array(list.reduce((n, p) => n + p.length, 0));
  let at = 0;
  for (const p of list) {
    out.set(p, at);
    at += p.length;
  }
  return out;
};

// [what, request, what the message must say (when it quotes what it read),
//  the field it must name (when it names one)]
const hostile = () => [
  ['fields nested 100,000 deep in arrays', `{"fitting":${R},"parameters":{"H":${deepArray}}}`, /nested/],
  ['fields nested 100,000 deep in objects', `{"fitting":${T},"parameters":${deepObject}}`, /nested/],
  ['options nested 100,000 deep', `{"fitting":${R},${RECTANGULAR_FIELDS},"options":{"sheet":${deepArray}}}`,
    /nested/],
  ['general options nested 100,000 deep', `{"fitting":${T},"options":${deepObject}}`, /nested/],
  ['a job to read with its version nested 100,000 deep', readJob(job(`"version":${deepArray}`)), /nested/],
  ['a job to read with its options nested 100,000 deep', readJob(job(`"version":1,"options":${deepObject}`)),
    /nested/],
  ['a job to write with its fields nested 100,000 deep', `{"action":"write_job","fitting":${T},"parameters":${deepObject}}`,
    /nested/],
  ['a job to write with its options nested 100,000 deep',
    `{"action":"write_job","fitting":${R},${RECTANGULAR_FIELDS},"options":{"pieces":${deepArray}}}`, /nested/],
  ['a request nested 100,000 deep', deepArray, /nested/],
  ['a general piece with a bottom of d1e308', JSON.stringify({ fitting: JSON.parse(T), parameters: { bottom: 'd1e308',
    top: 'd300', A3: '60', B3: '-40', H: '400', S: '1' } }), undefined, 'bottom'],
  ['a general piece with a top of d1e308', JSON.stringify({ fitting: JSON.parse(T), parameters: { bottom: 'd300',
    top: 'd1e308', A3: '60', B3: '-40', H: '400', S: '1' } }), undefined, 'top'],
  ['an option of 1e400', `{"fitting":${R},${RECTANGULAR_FIELDS},"options":{"bottom_allowance":1e400}}`,
    /out_of_range\.406.*'1e400'/],
  ['an option of -1e400', `{"fitting":${T},"parameters":{"seam":-1e400}}`, /out_of_range\.406.*'-1e400'/],
  ['a job to read whose version is 1e400', readJob(job('"version":1e400')), /out_of_range\.406.*'1e400'/],
  ['a job to read whose option is -1e400', readJob(job('"version":1,"options":{"top_allowance":-1e400}')),
    /out_of_range\.406.*'-1e400'/],
  ['byte 0xFF in a field', concat(`{"fitting":${R},"parameters":{"H":"`, new Uint8Array([0xff]), '"}}'),
    /last read: '"\\xff'/],
  ['byte 0xFF as a value', concat('{"fitting":', new Uint8Array([0xff]), '}'), /last read: '"fitting":\\xff'/],
  // The job's text is UTF-8 (a JSON string), but the reader stops inside
  // a letter and quotes the half it read.
  ['a job to read with ÿ where a value belongs', readJob('{"format":"pertrak-job","version":ÿ}'),
    /last read: '"version":\\xc3'/],
  ['an unterminated text of a million letters', `{"fitting":${R},"parameters":{"H":"${'x'.repeat(1000000)}`,
    /last read: '"x{30,39}\.\.\.'/],
  ['a job to read with an unterminated text of a million letters',
    readJob(`{"format":"pertrak-job","version":"${'x'.repeat(1000000)}`), /last read: '"x{30,39}\.\.\.'/],
  ['a job to read whose version is a long list', readJob(job(`"version":[${'1,'.repeat(100000)}1]`)),
    /version \[\[1,1,1.{20,40}\.\.\.\]/],
  ['an empty request', ''],
  ['a request that is a list', '[]'],
  ['a request that is a number', '3'],
  ['a request that is null', 'null'],
  ['an action that is a number', '{"action":5}'],
  ['a fitting that is a list', '{"fitting":[]}'],
  ['files that is a text', `{"fitting":${R},${RECTANGULAR_FIELDS},"files":"yes"}`],
  ['an osmode that is a number', `{"fitting":${R},${RECTANGULAR_FIELDS},"files":true,"osmode":5}`],
  ['a job to read that is not a text', '{"action":"read_job","text":[1]}'],
  ['a fitting the catalogue does not hold', '{"fitting":"x\\u0001"}', /'x\\x01' is not a fitting/, 'fitting'],
  ['parameters that are a list', `{"fitting":${R},"parameters":[]}`, undefined, 'parameters'],
  ['a parameter that is a number', `{"fitting":${R},"parameters":{"H":300}}`, undefined, 'H'],
  ['a parameter the fitting does not have', `{"fitting":${R},"parameters":{"bottom":"d300"}}`, undefined, 'bottom'],
  ['the schematic of a fitting that draws none', `{"action":"schematic","fitting":${R}}`, undefined, 'fitting'],
];

test('every hostile request gets an error answer, and the module goes on answering', () => {
  const good = send(GOOD), generalGood = send(GENERAL_GOOD);
  assert.equal(JSON.parse(good.text).ok, true, good.text?.slice(0, 300));
  assert.equal(JSON.parse(generalGood.text).ok, true, generalGood.text?.slice(0, 300));
  const failures = [];
  for (const [what, request, says, field] of hostile()) {
    const answer = send(request);
    if (answer.trap) {
      failures.push(`${what}: trapped (${answer.trap})`);
      // The module's memory is not to be trusted after a trap.
      break;
    }
    let json;
    try {
      json = JSON.parse(answer.text);
    } catch (e) {
      failures.push(`${what}: the answer is not JSON: ${answer.text.slice(0, 200)}`);
      continue;
    }
    const message = String(json.message ?? '');
    if (json.ok !== false) failures.push(`${what}: answered ok`);
    else if (!['refused', 'usage', 'geometry'].includes(json.kind) || message === '') {
      failures.push(`${what}: no kind or no message: ${answer.text.slice(0, 200)}`);
    } else if (message.length > 400) {
      failures.push(`${what}: a message of ${message.length} characters: ${message.slice(0, 200)}`);
    } else if (/[\u0000-\u001f\u007f\ufffd]/.test(message)) {
      failures.push(`${what}: the message holds raw bytes: ${JSON.stringify(message)}`);
    } else if (says && !says.test(message)) {
      failures.push(`${what}: the message does not match ${says}: ${message}`);
    } else if (field && json.field !== field) {
      failures.push(`${what}: names ${json.field}, not ${field}: ${message}`);
    }
    // The same answer to a good request as before.
    if (send(GOOD).text !== good.text || send(GENERAL_GOOD).text !== generalGood.text) {
      failures.push(`${what}: a good request is answered otherwise afterwards`);
    }
  }
  assert.deepEqual(failures, []);
});

// A trap is no C++ exception: the module's entry answers it all the same.
// A request at an address beyond the module's memory traps in the first
// byte read, whatever the core does.
test('a trap inside the module is an error answer, and the module goes on answering', () => {
  const good = send(GOOD).text;
  for (const address of [m.HEAPU8.length + 64, 0xfffffff0]) {
    let output;
    assert.doesNotThrow(() => { output = m._pertrak_work_out(address); }, `address ${address}`);
    const answer = JSON.parse(m.UTF8ToString(output));
    m._pertrak_free(output);
    assert.equal(answer.ok, false);
    assert.equal(answer.kind, 'geometry');
    assert.match(answer.message, /^the calculation failed \(.*out of bounds.*\)$/);
    assert.equal(send(GOOD).text, good);
  }
});
