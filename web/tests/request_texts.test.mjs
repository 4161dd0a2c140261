// The page sends the transition's seam direction and divisions as typed,
// among its parameters; the module reads them as every front end does: a
// count as a decimal text (leading zeros, a point with zeros after it), a
// comma as the decimal point, no negative zero. Empty sections, a seam by
// its place and a parameter given as a shop option are refused.
//   PERTRAK_SITE=build-web/site node --test web/tests/request_texts.test.mjs
import { test, before } from 'node:test';
import assert from 'node:assert/strict';
import { fittingsOf, loadModule } from './catalogue.mjs';

let send, SECTIONS;

before(async () => {
  send = await loadModule();
  ({ sections: SECTIONS } = fittingsOf(send({ action: 'catalogue' })));
});

const FIELDS = { bottom: '600x500', top: 'd300', A3: '60', B3: '-40', H: '400', S: '1' };
// The seam and the divisions are parameters; the rest shop options.
const general = ({ seam_deg, divisions, ...options }, fields = FIELDS) => send({ fitting: SECTIONS,
  parameters: { ...fields, ...(seam_deg !== undefined ? { seam: String(seam_deg) } : {}),
    ...(divisions !== undefined ? { divisions: String(divisions) } : {}) }, options });

test('typed seams and divisions give the lines their numbers give', () => {
  // [as typed, as numbers]
  const same = [
    [{ seam_deg: '22,5', divisions: '020' }, { seam_deg: 22.5, divisions: 20 }],
    [{ seam_deg: '270', divisions: '8.0' }, { seam_deg: 270, divisions: 8 }],
    [{ seam_deg: ' 90 ', divisions: '012' }, { seam_deg: 90, divisions: 12 }],
    [{ seam_deg: '-0', divisions: '24,0', pieces: 2 }, { seam_deg: 0, divisions: 24, pieces: 2 }],
  ];
  for (const [typed, numbers] of same) {
    const a = general(typed);
    const b = general(numbers);
    assert.equal(a.ok, true, JSON.stringify(typed) + ' ' + a.message);
    assert.deepEqual(a.lines, b.lines, JSON.stringify(typed));
  }
  const zero = general({ seam_deg: '-0', pieces: 2 });
  assert.equal(zero.lines.some((line) => line.includes('-0°')), false, zero.lines.join('\n'));
});

test('texts that are no count or no direction are refused with what is accepted', () => {
  const refused = [
    [{ divisions: '0x10' }, 'divisions', /a multiple of 4 from 8 to 360/],
    [{ divisions: '8.5' }, 'divisions', /a multiple of 4 from 8 to 360/],
    [{ divisions: '1e1' }, 'divisions', /a multiple of 4 from 8 to 360/],
    [{ seam_deg: 'II' }, 'seam', /a direction in degrees/],
    // A parameter given among the shop options.
    [{ seam: 'II' }, 'seam', /a parameter of .*not a shop option/],
    [{ divisions_: 12 }, 'divisions_', /not a shop option/],
  ];
  for (const [options, field, message] of refused) {
    const a = general(options);
    assert.equal(a.ok, false, JSON.stringify(options));
    assert.equal(a.field, field, JSON.stringify(options));
    assert.match(a.message, message, JSON.stringify(options));
  }
});

test('empty sections are refused, in a request and in a job', () => {
  const empty = general({}, { ...FIELDS, bottom: '' });
  assert.equal(empty.ok, false);
  assert.match(empty.message, /no section/);
  const job = send({ action: 'read_job', text: JSON.stringify({ format: 'pertrak-job', version: 2,
    fitting: 'general', fields: { ...FIELDS, bottom: '', top: '' } }) });
  assert.equal(job.ok, false);
  assert.match(job.message, /field bottom: no section/);
});
