// The built site served by serve.mjs, and headless chromium to open it,
// for the tests that drive the page (started before a test file's tests
// and closed after them) and for the page's bench.
import { after, before } from 'node:test';
import { chromium } from 'playwright-core';
import { serve } from '../serve.mjs';
import { SITE } from './catalogue.mjs';

export const DESK = { width: 1280, height: 800 };

// The site served on a free port and chromium started: the browser, the
// site's address, and close() to stop both.
export async function startSite(site = SITE) {
  const server = await serve(site);
  const address = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
  return {
    browser,
    address,
    async close() {
      await browser.close();
      server.close();
    },
  };
}

// A new page on the site at `address`, its script ready, and the errors it throws.
export async function openPage(browser, address, viewport = DESK) {
  const page = await browser.newPage({ viewport, acceptDownloads: true });
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(address);
  await page.waitForSelector('body[data-ready=true]');
  return { page, errors };
}

// Registers the calling test file's hooks; the object returned gives the
// browser and the site's address once they have run, and opens pages.
export function servedSite(site = SITE) {
  let started;
  const served = {
    browser: undefined,
    address: undefined,
    open: (viewport = DESK) => openPage(served.browser, served.address, viewport),
  };
  before(async () => {
    started = await startSite(site);
    served.browser = started.browser;
    served.address = started.address;
  });
  after(async () => {
    await started?.close();
  });
  return served;
}

// Types `text` into the field `selector` as a person would, over what it held.
export async function type(page, selector, text) {
  await page.fill(selector, '');
  await page.type(selector, text);
}
